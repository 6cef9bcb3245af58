#pragma once
// The selection engine's own messages, exactly as the system words them. Each returns the
// filled text; the engine raises it as dvk::Error and the expansion of the sash ends there.
// "complect" and "element" are the names (FrnComp.Name, FrnItem.Name) unless a code is said.
#include <cstdint>
#include <string>

namespace dvk {

// Expansion of a sash and of its complects.
std::string MsgNoDornMass();
std::string MsgNoFalzParams(int32_t falzLuft, int32_t falzSize, int32_t falzPos);
std::string MsgComplectNotFound(const std::string& complectCode);
std::string MsgNotForTFlugel(const std::string& complectCode);
std::string MsgRuleEmptyElement(const std::string& complect);
std::string MsgNoAdjacentComplect(const std::string& complect, const std::string& element);
std::string MsgBadLengthSide(const std::string& complect, const std::string& element, int which);
std::string MsgBadRadiusSide(const std::string& complect, const std::string& element, int which);
std::string MsgBadAngleCorner(const std::string& complect, const std::string& element);
std::string MsgBadAdjacentSide(const std::string& complect, const std::string& element);
std::string MsgNoAdjacentSash(const std::string& complect, const std::string& element);
std::string MsgBadCalcSide(const std::string& complect, const std::string& element, int which);
std::string MsgBadCalcCorner(const std::string& complect, const std::string& element);
std::string MsgZeroScaleStep(const std::string& complect, const std::string& element);
std::string MsgLengthBelowMin(const std::string& complect, const std::string& element,
                              double length, int32_t minLen);

// Article selection.
std::string MsgElementNotFound(const std::string& elementCode);
std::string MsgNoSuitableArticle(const std::string& element, const std::string& filter);
std::string MsgEmptyArticle(const std::string& element);
std::string MsgNoProfSys(const std::string& owner);

// Composite elements.
std::string MsgCompositeEmptyElement(const std::string& composite);

// A sash that cannot be expanded because the model around it is incomplete.
std::string MsgSashWithoutConstruction();

}  // namespace dvk
