/*
 * Builds the engine's error texts by joining fixed Russian wording with the names, codes and
 * numbers passed in, writing line breaks as CRLF pairs. Owning supplies the opening that names the
 * complect and element, and Ordinal supplies the word for calculation side 1 or 2. As a result the
 * side and corner messages differ only in their tails. MsgLengthBelowMin alone formats a
 * fractional number, through FormatFixed.
 */
#include "engine/engine_messages.h"

#include "engine/fixed_format.h"

namespace dvk {
namespace {

// The text ends in a comma and CRLF, so each caller's tail continues the same sentence; the names
// are put in square brackets.
std::string Owning(const std::string& complect, const std::string& element) {
    return "В БД наборов фурнитуры в комплекте [" + complect +
           "]\r\nсодержится элемент фурнитуры [" + element + "],\r\n";
}

// Any value other than 2 gives the first-side word, so 1, 0 and 3 all read as the first side.
const char* Ordinal(int which) { return which == 2 ? "2-ой" : "1-ой"; }

}  // namespace

std::string MsgNoDornMass() { return "Не определена величина 'Дормасс'!"; }

// The three parameters are joined as luft/size-pos, so 12, 20 and 9 give 12/20-9.
std::string MsgNoFalzParams(int32_t falzLuft, int32_t falzSize, int32_t falzPos) {
    return "В документации не установлены\r\nпараметры фальца " + std::to_string(falzLuft) + "/" +
           std::to_string(falzSize) + "-" + std::to_string(falzPos) + "!";
}

// Takes the complect code, not its name, as do MsgNotForTFlugel and MsgElementNotFound.
std::string MsgComplectNotFound(const std::string& complectCode) {
    return "Комплект фурнитуры [" + complectCode + "] не найден в документации!";
}

std::string MsgNotForTFlugel(const std::string& complectCode) {
    return "Не допускается установка комплекта [" + complectCode + "] на T-образную створку!";
}

std::string MsgRuleEmptyElement(const std::string& complect) {
    return "В БД наборов фурнитуры в комплекте\r\n[" + complect + "] содержится пустой элемент!";
}

// RuleApplies raises this when a rule names an article of the adjacent sash but that sash has no
// expanded complect.
std::string MsgNoAdjacentComplect(const std::string& complect, const std::string& element) {
    return "В БД наборов фурнитуры в комплекте [" + complect +
           "]\r\nсодержится элемент фурнитуры [" + element +
           "],\r\nдля которого определена ссылка на артикул смежной штульповой створки.\r\n"
           "Комплект для смежной створки еще не определен. Установите сначала комплект на соседнюю "
           "створку!";
}

// which is 1 or 2, matching the length or radius condition being checked.
std::string MsgBadLengthSide(const std::string& complect, const std::string& element, int which) {
    return Owning(complect, element) +
           "для которого определены условия установки, зависящие от\r\nдлины стороны, на которую "
           "он устанавливается.\r\nНомер " +
           Ordinal(which) + " расчетной стороны в условиях определен неверно!";
}

std::string MsgBadRadiusSide(const std::string& complect, const std::string& element, int which) {
    return Owning(complect, element) +
           "для которого определены условия установки, зависящие от\r\nрадиуса стороны, на которую "
           "он устанавливается.\r\nНомер " +
           Ordinal(which) + " расчетной стороны в условиях определен неверно!";
}

std::string MsgBadAngleCorner(const std::string& complect, const std::string& element) {
    return Owning(complect, element) +
           "для которого определены условия установки, зависящие от\r\nпараметров угла, на который "
           "он устанавливается.\r\nНомер расчетного угла в условиях определен неверно!";
}

// MsgBadAdjacentSide covers a side number the adjacent sash lacks, and MsgNoAdjacentSash covers
// having no adjacent sash at all; AdjacentLengthHolds raises both.
std::string MsgBadAdjacentSide(const std::string& complect, const std::string& element) {
    return Owning(complect, element) +
           "для которого определены условия установки, зависящие от\r\nдлины стороны смежной "
           "створки.\r\nНомер стороны смежной створки в условиях определен неверно!";
}

std::string MsgNoAdjacentSash(const std::string& complect, const std::string& element) {
    return Owning(complect, element) +
           "для которого определены условия установки, зависящие от\r\nдлины стороны смежной "
           "створки.\r\nСмежная створка не установлена. Установите сначала створку.";
}

// CalcSideLength raises this, both for scaled counts and for the measures handed to article
// selection.
std::string MsgBadCalcSide(const std::string& complect, const std::string& element, int which) {
    return Owning(complect, element) +
           "который использует принцип расчета, зависящий от\r\nпараметров стороны, на которую он "
           "устанавливается.\r\nНомер " +
           Ordinal(which) + " расчетной стороны определен неверно!";
}

std::string MsgBadCalcCorner(const std::string& complect, const std::string& element) {
    return Owning(complect, element) +
           "который использует принцип расчета, зависящий от\r\nугла, на котором он "
           "устанавливается.\r\nНомер расчетного угла определен неверно!";
}

// ScaledCount raises this for any step below 1, negative steps included.
std::string MsgZeroScaleStep(const std::string& complect, const std::string& element) {
    return Owning(complect, element) + "имеющий масштабирование и шаг равный нулю!";
}

// With 1 decimal and a comma, a length of 7.25 shows as 7,3, while minLen is an integer written as
// it is.
std::string MsgLengthBelowMin(const std::string& complect, const std::string& element,
                              double length, int32_t minLen) {
    // Shown to the user, so the length carries the decimal comma of the interface.
    return Owning(complect, element) + "имеющий недопустимое расчетное значение длины " +
           FormatFixed(length, 1, ',') + " (Мин. допустимая длина = " + std::to_string(minLen) +
           ")!\r\n(Одна из возможных причин - установлена недопустимая высота ручки при расчете "
           "тяги)";
}

std::string MsgElementNotFound(const std::string& elementCode) {
    return "Элемент фурнитуры [" + elementCode + "] не найден в документации!";
}

// The filter is appended unchanged after a blank line, so the user sees the query that matched
// nothing.
std::string MsgNoSuitableArticle(const std::string& element, const std::string& filter) {
    return "В БД артикулов фурнитуры не найден подходящий\r\nартикул для элемента фурнитуры [" +
           element + "]!\r\n\r\nИскомый запрос:\r\n" + filter;
}

std::string MsgEmptyArticle(const std::string& element) {
    return "В БД артикулов фурнитуры найден пустой\r\nартикул для элемента фурнитуры [" + element +
           "]!";
}

std::string MsgNoProfSys(const std::string& owner) {
    return "Для комплекта фурнитуры [" + owner + "]\r\nне указана система ответных планок!";
}

std::string MsgCompositeEmptyElement(const std::string& composite) {
    return "В составе составного элемента [" + composite + "] содержится пустой элемент!";
}

std::string MsgSashWithoutConstruction() {
    return "Створка не принадлежит позиции: подбор фурнитуры невозможен";
}

}  // namespace dvk
