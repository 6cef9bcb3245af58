// catalog check: the faults of a catalog the selection engine would stumble on, as JSON.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "catalog/catalog.h"
#include "catalog/catalog_check.h"
#include "cli/commands.h"
#include "cli/json_values.h"
#include "common/console_prompt.h"
#include "model/sash_formula.h"

namespace dvk::cli {
namespace {

// Maps each FieldValue kind to JSON. Null becomes null; integers, floats and logicals become
// native numbers and booleans; money becomes a string with four decimals; a date becomes its day
// count. Text, and any kind the switch does not list, falls through to the string form after the
// switch.
nlohmann::json ToJson(const FieldValue& value) {
    switch (value.GetKind()) {
        case FieldValue::Kind::Null:
            return nullptr;
        case FieldValue::Kind::Integer:
            return value.AsInteger();
        case FieldValue::Kind::Float:
            return value.AsFloat();
        case FieldValue::Kind::Money:
            return value.AsMoney().ToString(4);
        case FieldValue::Kind::Logical:
            return value.AsBool();
        case FieldValue::Kind::Date:
            return value.AsDate().Days;
        case FieldValue::Kind::Text:
            break;
    }
    // Text reaches this return through the break above.
    return value.AsString();
}

// Adapts the sash-formula checker to the fault type CheckCatalog takes. Kind and message are moved
// out of each returned fault, so the result owns its strings. RunCatalogCheck passes this as the
// length-formula check.
std::vector<FormulaFault> CheckLengthFormula(const std::string& formula) {
    std::vector<FormulaFault> faults;
    for (SashFormulaFault& f : CheckSashFormula(formula))
        faults.push_back({std::move(f.Kind), std::move(f.Message)});
    return faults;
}

// Exit code 1 when the catalog has faults: a script can stop on them.
int RunCatalogCheck(const std::string& folder) {
    // Prompts go to stderr, so stdout carries only the JSON result.
    ConsolePrompt prompt(std::cerr);
    const auto catalog = Catalog::Open(folder, NoProgress(), &prompt);
    nlohmann::json findings = nlohmann::json::array();
    // Each finding becomes one object: kind, table, the offending row as a field-name-to-value
    // object, the field, its value and the message.
    for (const CatalogFinding& f : CheckCatalog(*catalog, CheckLengthFormula)) {
        nlohmann::json row = nlohmann::json::object();
        for (const auto& [name, value] : f.Row) row[name] = ToJson(value);
        findings.push_back({{"kind", f.Kind},
                            {"table", f.Table},
                            {"row", row},
                            {"field", f.Field},
                            {"value", ToJson(f.Value)},
                            {"message", f.Message}});
    }
    // Taken before findings is moved into out below.
    const bool clean = findings.empty();
    const nlohmann::json out = {
        {"catalog", folder}, {"count", findings.size()}, {"findings", std::move(findings)}};
    PrintJson(std::cout, out);
    return clean ? 0 : 1;
}

}  // namespace

// The option writes into *folder while the command line is parsed. The runner lambda outlives this
// function and reads it later, so the string lives in a shared_ptr. The callback only sets run;
// the check itself runs when the caller invokes run.
void AddCatalogCheckCommand(CLI::App& app, Runner& run) {
    auto folder = std::make_shared<std::string>();
    // Registers "catalog check" under the shared catalog group.
    CLI::App* cmd = CatalogCommandGroup(app).add_subcommand(
        "check",
        "Проверка каталога: ссылки на отсутствующие элементы, артикулы, комплекты, "
        "номера сторон, шаг масштабирования, ценовые группы, валюты и формулы длины");
    cmd->add_option("DIR", *folder, "Папка каталога")->required();
    cmd->callback([&run, folder] { run = [folder] { return RunCatalogCheck(*folder); }; });
}

}  // namespace dvk::cli
