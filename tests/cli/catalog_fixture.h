#pragma once
// Catalog folders for the command-line tests: CSV tables written into a temporary folder, and
// a copy of the shipped demo catalog (so that no test writes into the source tree).
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/temp_folder.h"

namespace dvk::test {

// Every table of a catalog, header only, unless `tables` gives its content.
inline void WriteCsvCatalog(const std::filesystem::path& folder,
                            const std::map<std::string, std::string>& tables) {
    const std::map<std::string, std::string> empty = {
        {"COLORSET", "Color,Name\n"},
        {"Currency", "ID,Name,Value\n"},
        {"PriceGrp", "GroupID,Name\n"},
        {"SysList", "ID,Name\n"},
        {"SysColor", "ID,System\n"},
        {"SysProp", "ID,GroupName\n"},
        {"SysProf", "SchlSysID,Name\n"},
        {"Catalog", "ID,Name\n"},
        {"Material", "ID,Name\n"},
        {"ParamList", "ID,Name\n"},
        {"FrnComp", "ID,Name\n"},
        {"FrnSide", "ID,Side\n"},
        {"FrnItem", "ID,Name\n"},
        {"FrnSet", "ID,Item,Key\n"},
        {"FrnArt", "ID,CatalogID,Key\n"},
        {"FrnSchl", "CatalogID,Item,Key\n"},
        {"FrnDop", "CatalogID,AccessoryID,Key\n"},
        {"FrnAbd", "CatalogID,Color,AccessoryID\n"},
        {"FrnProp", "ID,PropKey\n"},
        {"FrnItoI", "ID,Item\n"},
    };
    for (const auto& [name, header] : empty) {
        const auto given = tables.find(name);
        std::ofstream(folder / (name + ".csv")) << (given != tables.end() ? given->second : header);
    }
}

inline void CopyDemoCatalog(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(DVK_SOURCE_DIR) / "data" / "demo-catalog"))
        if (entry.path().extension() == ".csv")
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
}

}  // namespace dvk::test
