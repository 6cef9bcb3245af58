#pragma once
// Lookups of the construction parameter lists (the four views of ParamList.DB) by list code.
// A missing code gives the defaults (0, or ""); the functions with `quiet` raise instead,
// when it is false, the message of their list.
#include <cstdint>
#include <string>

namespace dvk {

class Catalog;

struct FalzParams {
    int32_t FalzLuft = 0;
    int32_t FalzSize = 0;
    int32_t FalzPos = 0;
};

// "В БД параметров фальца отсутствуют данные для кода [<code>]!"
FalzParams GetFalzParams(Catalog& catalog, int32_t code, bool quiet);
// "В БД параметров дорнмасса отсутствуют данные для кода [<code>]!"
float GetDornMass(Catalog& catalog, int32_t code, bool quiet);
// "В БД типов штульпа отсутствуют данные для кода [<code>]!"
uint8_t GetStulpType(Catalog& catalog, int32_t code, bool quiet);
// "В БД типов открываний створок отсутствуют данные для кода [<code>]!"
uint8_t GetOpenType(Catalog& catalog, int32_t code, bool quiet);

std::string GetFalzName(Catalog& catalog, int32_t code);
std::string GetDornName(Catalog& catalog, int32_t code);
std::string GetStulpName(Catalog& catalog, int32_t code);
std::string GetOpenName(Catalog& catalog, int32_t code);

}  // namespace dvk
