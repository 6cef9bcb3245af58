/*
 * Encodes report bar codes as vector bars with the zint library. A fixed table maps each supported
 * type name to a zint symbology and whether it is linear. ReportBarcodeTypes lists those names,
 * and IsLinearReportBarcode and EncodeReportBarcode look a name up in the table.
 * EncodeReportBarcode builds one zint symbol per call, encodes the data to vector output, and
 * copies its size, its bars and, for linear codes, its readable line into a ReportBarcodeSymbol.
 * On any failure only Error is set.
 */
#include "reports/report_barcode.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace dvk {
namespace {

struct BarcodeKind {
    std::string Name;
    int Symbology;
    bool Linear;
};

const std::vector<BarcodeKind>& Kinds() {
    // Names match exactly, letter case kept, so "QR" is not found.
    static const std::vector<BarcodeKind> kinds = {
        {"code128", BARCODE_CODE128, true}, {"ean13", BARCODE_EANX, true},
        {"qr", BARCODE_QRCODE, false},      {"datamatrix", BARCODE_DATAMATRIX, false},
        {"code39", BARCODE_CODE39, true},   {"pdf417", BARCODE_PDF417, false}};
    return kinds;
}

const BarcodeKind* FindKind(const std::string& type) {
    const auto& kinds = Kinds();
    const auto it = std::find_if(kinds.begin(), kinds.end(),
                                 [&](const BarcodeKind& k) { return k.Name == type; });
    return it == kinds.end() ? nullptr : &*it;
}

bool IsAscii(const std::string& data) {
    // Any multi-byte UTF-8 character has bytes from 0x80 up, which makes this false.
    return std::all_of(data.begin(), data.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The ECI that declares UTF-8: without it the library picks a legacy code page for Cyrillic
// (Shift JIS in QR codes) that phones decode wrongly.
constexpr int kUtf8Eci = 26;

// "Error 284: Invalid character ..." without its number, which tells a reader of the page
// nothing.
std::string Reason(const std::string& errtxt) {
    const size_t colon = errtxt.find(": ");
    // rfind at 0 tests the prefix. A text without "Error " at the start is returned whole, and an
    // empty one becomes a fixed message.
    if (errtxt.rfind("Error ", 0) == 0 && colon != std::string::npos)
        return errtxt.substr(colon + 2);
    return errtxt.empty() ? std::string("данные не кодируются") : errtxt;
}

}  // namespace

const std::vector<std::string>& ReportBarcodeTypes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const BarcodeKind& k : Kinds()) out.push_back(k.Name);
        return out;
    }();
    return names;
}

bool IsLinearReportBarcode(const std::string& type) {
    const BarcodeKind* kind = FindKind(type);
    return kind && kind->Linear;
}

ReportBarcodeSymbol EncodeReportBarcode(const std::string& type, const std::string& data) {
    ReportBarcodeSymbol out;
    const BarcodeKind* kind = FindKind(type);
    if (!kind) {
        out.Error = "неизвестный тип " + type;
        return out;
    }
    // The deleter frees the symbol on every return below.
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(),
                                                                      ZBarcode_Delete);
    if (!symbol) {
        out.Error = "нет памяти";
        return out;
    }
    symbol->symbology = kind->Symbology;
    // UNICODE_MODE makes zint read the data as UTF-8.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;  // the renderer prints the line in the report's font
    symbol->output_options |= BARCODE_NO_QUIET_ZONES;
    // Only 2-D codes with non-ASCII data get the ECI. Linear codes and ASCII data keep zint's
    // default.
    if (!kind->Linear && !IsAscii(data)) symbol->eci = kUtf8Eci;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
        static_cast<int>(data.size()), 0);
    // A warning below ZINT_ERROR still gives a symbol, and a result without vector output counts
    // as an error.
    if (rc >= ZINT_ERROR || !symbol->vector) {
        out.Error = Reason(symbol->errtxt);
        return out;
    }
    out.Size = QSizeF(symbol->vector->width, symbol->vector->height);
    // Only rectangles with colour -1, zint's foreground colour, become bars.
    for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour == -1) out.Bars.emplace_back(r->x, r->y, r->width, r->height);
    // The readable line is copied while the symbol still exists. 2-D codes get no text.
    if (kind->Linear) out.Text = reinterpret_cast<const char*>(symbol->text);
    return out;
}

}  // namespace dvk
