#pragma once
// Typed reading of one XML element's attributes for the template reader. Every attribute read
// is remembered, so that Finish can reject the ones the element does not have: a misspelt
// attribute is an error rather than a silently ignored setting. Errors go through the fail
// function, which adds the file, line and column.
#include <QColor>
#include <QXmlStreamAttributes>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace dvk {

class XmlAttrs {
public:
    using FailFn = std::function<void(const std::string& problem)>;  // must not return
    XmlAttrs(const QXmlStreamAttributes& attrs, FailFn fail);

    [[nodiscard]] std::optional<std::string> Text(const char* name);
    [[nodiscard]] std::string Text(const char* name, const std::string& byDefault);
    [[nodiscard]] std::string Required(const char* name);
    // A length or size in mm (or points); must be >= minimum.
    [[nodiscard]] double Number(const char* name, double byDefault, double minimum = 0);
    [[nodiscard]] double RequiredNumber(const char* name, double minimum);
    [[nodiscard]] bool Flag(const char* name, bool byDefault);
    [[nodiscard]] QColor Color(const char* name, const QColor& byDefault);
    // One of the given words; its index.
    [[nodiscard]] int Choice(const char* name, std::initializer_list<const char*> words,
                             int byDefault);
    // The same where the words are known only at run time; the word itself.
    [[nodiscard]] std::string OneOf(const char* name, const std::vector<std::string>& words,
                                    const std::string& byDefault);
    // Rejects every attribute not read so far.
    void Finish();

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    QXmlStreamAttributes attrs_;
    FailFn fail_;
    std::set<std::string> read_;
};

}  // namespace dvk
