/*
 * Groups a laid-out page's text and bar code objects into rows, one row per band instance, and
 * reads a cell's text as a number. PageRows gathers objects by BandInstance in a map and tracks
 * each band's top-left corner. It then orders the bands by that corner and each band's cells by
 * their own corner. The rows hold pointers into page.Objects, so the page must outlive them.
 * ParseReportNumber first rewrites a text as a plain ASCII number string and only then converts
 * it.
 */
#include "reports/report_rows.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace dvk {

std::vector<ReportRow> PageRows(const ReportPage& page) {
    struct Band {
        double Top = 0, Left = 0;
        ReportRow Row;
    };
    std::map<int, Band> bands;
    for (const PageObject& o : page.Objects) {
        // A bar code gives its data, the one thing a plain format can show of it.
        if (o.Type != PageObject::Kind::Text && o.Type != PageObject::Kind::Barcode) continue;
        // try_emplace makes a band only for an instance not yet seen. The first object seeds Top
        // and Left, because the zero defaults would otherwise win every std::min below.
        auto [it, added] = bands.try_emplace(o.BandInstance);
        Band& band = it->second;
        if (added) {
            band.Top = o.RectMm.top();
            band.Left = o.RectMm.left();
            band.Row.BandKind = o.BandKind;
        }
        band.Top = std::min(band.Top, o.RectMm.top());
        band.Left = std::min(band.Left, o.RectMm.left());
        band.Row.Cells.push_back(&o);
    }
    std::vector<Band*> ordered;
    // The map is ordered by instance number, which need not follow the page. The sort below does
    // the real ordering, and being stable it keeps instance order for bands with equal corners.
    for (auto& [instance, band] : bands) ordered.push_back(&band);
    // Bands side by side (a column layout) read left to right at the same height.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Band* a, const Band* b) {
        return a->Top != b->Top ? a->Top < b->Top : a->Left < b->Left;
    });
    std::vector<ReportRow> rows;
    for (Band* band : ordered) {
        auto& cells = band->Row.Cells;
        std::stable_sort(cells.begin(), cells.end(), [](const PageObject* a, const PageObject* b) {
            return a->RectMm.left() != b->RectMm.left() ? a->RectMm.left() < b->RectMm.left()
                                                        : a->RectMm.top() < b->RectMm.top();
        });
        // Moving the row out empties the band, which is not read again.
        rows.push_back(std::move(band->Row));
    }
    return rows;
}

bool ParseReportNumber(const std::string& text, double& value) {
    std::string plain;
    bool digits = false, point = false;
    size_t i = 0;
    // The sign is copied as is, so "-1" reads as -1. A sign with no digits after it fails below.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) plain += text[i++];
    const size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
        } else if ((c == ',' || c == '.') && digits && !point) {
            plain += '.';
            point = true;
        } else if (c == ' ' && digits && !point && i + 1 < text.size()) {
            continue;  // thousands
        } else if (text.compare(i, 2, "\xC2\xA0") == 0 && digits && !point) {
            ++i;  // a no-break space between thousands
        } else {
            return false;
        }
    }
    // "12," ends with the point it gained and fails, as does "-" with no digits.
    if (!digits || plain.back() == '.') return false;
    // A zero followed by another digit fails, as in "007" or "-05". "0", "0,5" and "10" pass.
    const bool leadingZero = text.size() > firstDigit + 1 && text[firstDigit] == '0' &&
                             text[firstDigit + 1] >= '0' && text[firstDigit + 1] <= '9';
    if (leadingZero) return false;
    // from_chars: the C library would read the decimal point of the user's locale.
    const char* begin = plain.data() + (plain[0] == '+' ? 1 : 0);
    return std::from_chars(begin, plain.data() + plain.size(), value).ec == std::errc();
}

}  // namespace dvk
