/*
 * Shows the messages a BatchPrompt kept during a run as one error, grouped under their file names.
 */
#include "common/batch_prompt.h"

namespace dvk {

namespace {

// The operations write their messages over several lines; in the list each becomes one
// indented paragraph.
std::string Indented(const std::string& text) {
    // Both CR LF and a bare LF become CR LF plus the indent, so mixed line ends come out alike.
    std::string out = "    ";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            out += "\r\n    ";
            ++i;
        } else if (text[i] == '\n') {
            out += "\r\n    ";
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

void BatchPrompt::ShowFailures(const std::string& heading) {
    if (failures_.empty()) return;
    std::string text = heading;
    const std::string* lastSubject = nullptr;
    for (const Failure& f : failures_) {
        // A name is written again only when it differs from the previous entry's; an empty subject
        // shows as a dash.
        if (!lastSubject || *lastSubject != f.subject) {
            text += "\r\n\r\n" + (f.subject.empty() ? std::string("-") : f.subject);
            lastSubject = &f.subject;
        }
        text += "\r\n" + Indented(f.text);
    }
    failures_.clear();
    user_.ShowError(text);
}

}  // namespace dvk
