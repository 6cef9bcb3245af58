/*
 * Wraps one element's attributes in typed readers that each go through Text, which records the
 * name in read_; Finish, called after all reads, rejects any attribute that was never asked for.
 * Every error goes through Fail, which hands the message to the caller's fail function and aborts
 * if that function returns. A default applies only when the attribute is absent; for Number, Flag
 * and Color a present but empty value is an error.
 */
#include "reports/report_xml_attrs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace dvk {

XmlAttrs::XmlAttrs(const QXmlStreamAttributes& attrs, FailFn fail)
    : attrs_(attrs), fail_(std::move(fail)) {}

void XmlAttrs::Fail(const std::string& problem) const {
    fail_(problem);
    // Keeps the [[noreturn]] promise even when a fail function returns.
    std::abort();  // the fail function throws; never reached
}

std::optional<std::string> XmlAttrs::Text(const char* name) {
    // The name is recorded before the lookup, so Finish accepts it whether or not it was present.
    read_.insert(name);
    if (!attrs_.hasAttribute(QString::fromLatin1(name))) return std::nullopt;
    return attrs_.value(QString::fromLatin1(name)).toString().toStdString();
}

std::string XmlAttrs::Text(const char* name, const std::string& byDefault) {
    return Text(name).value_or(byDefault);
}

std::string XmlAttrs::Required(const char* name) {
    std::optional<std::string> value = Text(name);
    if (!value) Fail(std::string("нет обязательного атрибута ") + name);
    return *value;
}

double XmlAttrs::Number(const char* name, double byDefault, double minimum) {
    const std::optional<std::string> text = Text(name);
    if (!text) return byDefault;
    double value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    // The whole text must parse: "12.5" passes, "12mm" stops at 'm' and fails, and "inf" parses
    // but fails the finite check.
    if (text->empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
        Fail(std::string("атрибут ") + name + ": не число \"" + *text + "\"");
    // With the default minimum 0, "-1" is rejected.
    if (value < minimum)
        Fail(std::string("атрибут ") + name + ": значение " + *text + " меньше допустимого");
    return value;
}

double XmlAttrs::RequiredNumber(const char* name, double minimum) {
    (void)Required(name);
    return Number(name, 0, minimum);
}

bool XmlAttrs::Flag(const char* name, bool byDefault) {
    const std::optional<std::string> text = Text(name);
    if (!text) return byDefault;
    // Only these four spellings count; "True" or "yes" fails.
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    Fail(std::string("атрибут ") + name + ": ожидается true или false, а не \"" + *text + "\"");
}

QColor XmlAttrs::Color(const char* name, const QColor& byDefault) {
    const std::optional<std::string> text = Text(name);
    if (!text) return byDefault;
    const QColor color = QColor::fromString(QString::fromStdString(*text));
    if (!color.isValid())
        Fail(std::string("атрибут ") + name + ": неизвестный цвет \"" + *text + "\"");
    return color;
}

int XmlAttrs::Choice(const char* name, std::initializer_list<const char*> words, int byDefault) {
    const std::vector<std::string> list(words.begin(), words.end());
    // byDefault is an index into words; list.at throws when it is out of range. OneOf returns a
    // word of the list, so find always finds it: for {"left","center","right"} and "right" the
    // result is 2.
    const std::string word = OneOf(name, list, list.at(static_cast<size_t>(byDefault)));
    return static_cast<int>(std::find(list.begin(), list.end(), word) - list.begin());
}

std::string XmlAttrs::OneOf(const char* name, const std::vector<std::string>& words,
                            const std::string& byDefault) {
    const std::optional<std::string> text = Text(name);
    if (!text) return byDefault;
    std::string list;
    for (const std::string& word : words) {
        if (*text == word) return word;
        // The accepted words are joined only to build the error message when nothing matches.
        list += (list.empty() ? "" : ", ") + word;
    }
    Fail(std::string("атрибут ") + name + ": неизвестное значение \"" + *text + "\" (допустимы " +
         list + ")");
}

void XmlAttrs::Finish() {
    // Only attributes present on the element are checked.
    for (const QXmlStreamAttribute& attr : attrs_) {
        const std::string name = attr.name().toString().toStdString();
        if (!read_.count(name)) Fail("неизвестный атрибут " + name);
    }
}

}  // namespace dvk
