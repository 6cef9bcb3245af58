// money-words: the amount in Russian words, as invoices print it.
#include <charconv>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "catalog/catalog.h"
#include "catalog/lookup/currency.h"
#include "cli/commands.h"
#include "common/console_prompt.h"
#include "common/error.h"
#include "common/money.h"
#include "common/money_words.h"
#include "common/tokens.h"

namespace dvk::cli {
namespace {

// Shared by the help text and by ParseForms' count error, so both name the fields in the same
// order.
constexpr const char* kFormsUsage = "NOM,GEN,GENPL,GENDER,DEC[,DECNOM,DECGEN,DECGENPL]";

struct MoneyWordsOptions {
    std::string amount;
    std::string forms;
    std::string catalog;
    std::string currency;
};

// The whole text must be a number: "12x", "" and out-of-range values give nullopt. A leading '+'
// is rejected by from_chars, while "-3" passes.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Fills forms from "--forms"; on a fault returns the message to print.
std::optional<std::string> ParseForms(const std::string& text, TMoneyWordForms& forms) {
    // Five values give the unit only; eight add the fractional unit. part(n) is 1-based, so
    // part(4) is GENDER, the fourth field.
    const int count = TokenCount(text, ",");
    if (count != 5 && count != 8)
        return "Параметр --forms: нужно 5 или 8 значений через запятую (" +
               std::string(kFormsUsage) + "), указано " + std::to_string(count);
    const auto part = [&text](int n) { return GetToken(text, n, ",", true); };
    const auto gender = WholeNumber(part(4));
    if (!gender)
        return "Параметр --forms: род GENDER должен быть целым числом (0 мужской, 1 женский, "
               "другое — средний), указано \"" +
               part(4) + "\"";
    const auto dec = WholeNumber(part(5));
    // DEC must be 0 through 32767; "2.5" or "-1" fail here.
    if (!dec || *dec < 0 || *dec > 32767)
        return "Параметр --forms: число знаков дробной части DEC должно быть целым от 0 до "
               "32767, указано \"" +
               part(5) + "\"";
    // Assigned only after both number checks pass, so a fault leaves forms untouched.
    forms.Nominative = part(1), forms.Genitive = part(2), forms.GenitivePlural = part(3);
    forms.Gender = *gender, forms.Dec = *dec;
    // With five values the fractional-unit forms keep their defaults.
    if (count == 8)
        forms.DecNominative = part(6), forms.DecGenitive = part(7),
        forms.DecGenitivePlural = part(8);
    return std::nullopt;
}

// The usage fault of "--catalog DIR --currency ID", if any.
std::optional<std::string> CheckCurrencyOptions(const MoneyWordsOptions& options) {
    // Catalog mode is chosen by either --catalog or --currency; --forms alongside it is rejected
    // rather than ignored.
    if (!options.forms.empty())
        return "Укажите либо --forms, либо --catalog и --currency, но не оба способа";
    if (options.catalog.empty()) return "Для --currency укажите папку каталога --catalog DIR";
    if (options.currency.empty()) return "Для --catalog укажите код валюты --currency ID";
    // Checked here so that the dereference of WholeNumber in RunMoneyWords cannot fail.
    if (!WholeNumber(options.currency))
        return "Код валюты --currency должен быть целым числом, указано \"" + options.currency +
               "\"";
    return std::nullopt;
}

// The forms as the report function takes them from the catalog's currency table: the unit's
// three forms, its gender and decimals; the fractional unit's forms stay empty.
void CurrencyForms(const std::string& folder, int currency, TMoneyWordForms& forms) {
    // The catalog is opened only to read the currency table. An unknown code throws Error, which
    // main prints and turns into exit code 1.
    ConsolePrompt prompt(std::cerr);
    const auto catalog = Catalog::Open(folder, NoProgress(), &prompt);
    if (!GetCurrencyWords(*catalog, currency, forms))
        throw Error("В справочнике валют каталога отсутствует валюта с кодом [" +
                    std::to_string(currency) + "]");
}

// Without forms the amount is an invoice's in roubles, the currency a workshop's papers are in.
TMoneyWordForms RoubleForms() {
    TMoneyWordForms forms;
    forms.Nominative = "рубль", forms.Genitive = "рубля", forms.GenitivePlural = "рублей";
    forms.Gender = 0, forms.Dec = 2;
    forms.DecNominative = "копейка", forms.DecGenitive = "копейки",
    forms.DecGenitivePlural = "копеек";
    return forms;
}

// Usage faults and bad amounts return 2. Forms come from the catalog, from --forms, or from the
// rouble defaults, in that order of priority.
int RunMoneyWords(const MoneyWordsOptions& options) {
    // Up to four decimals, with a point or a comma, as the message below states.
    const std::optional<Money> amount = Money::Parse(options.amount);
    if (!amount) {
        std::cerr << "Неверная сумма \"" << options.amount
                  << "\": ожидается число не более чем с четырьмя знаками после запятой, "
                     "например 1234.56 или 1234,56\n";
        return 2;
    }
    TMoneyWordForms forms;
    // Example: "--catalog D" alone enters this branch and stops with the request for --currency.
    if (!options.currency.empty() || !options.catalog.empty()) {
        if (const auto fault = CheckCurrencyOptions(options)) {
            std::cerr << *fault << '\n';
            return 2;
        }
        CurrencyForms(options.catalog, *WholeNumber(options.currency), forms);
    } else if (options.forms.empty()) {
        forms = RoubleForms();
    } else if (const auto fault = ParseForms(options.forms, forms)) {
        std::cerr << *fault << '\n';
        return 2;
    }
    std::cout << MoneyByWord(forms, *amount) << '\n';
    return 0;
}

}  // namespace

void AddMoneyWordsCommand(CLI::App& app, Runner& run) {
    auto options = std::make_shared<MoneyWordsOptions>();
    CLI::App* cmd = app.add_subcommand("money-words", "Сумма прописью");
    cmd->add_option("AMOUNT", options->amount, "Сумма, например 1234.56")->required();
    cmd->add_option(
        "--forms", options->forms,
        std::string("Формы названия валюты: ") + kFormsUsage +
            " (GENDER: 0 мужской, 1 женский, другое — средний); без форм — рубли и копейки");
    cmd->add_option("--catalog", options->catalog, "Папка каталога (с --currency)");
    cmd->add_option("--currency", options->currency,
                    "Код валюты в справочнике валют каталога (формы берутся оттуда)");
    // The callback only sets the runner; all checks happen in RunMoneyWords, which reports usage
    // faults itself with exit code 2.
    cmd->callback([&run, options] { run = [options] { return RunMoneyWords(*options); }; });
}

}  // namespace dvk::cli
