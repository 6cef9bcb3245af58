/*
 * Builds and writes the supplier's XML request. XmlRequestFileName checks the firm code and pads
 * the request number; BuildXmlRequest lays out Order, Property and ItemList with pugixml, looking
 * up each row's manufacturer numbers and name in the catalog. WriteXmlRequestFile joins them in
 * order: folder, material list, document, atomic write, wrapping any failure in XmlWriteFailure's
 * message.
 */
#include "exports/xml_request.h"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>

#include "catalog/lookup/articles.h"
#include "catalog/workspace.h"
#include "common/error.h"
#include "common/system_error.h"
#include "common/values.h"

namespace dvk {
namespace {

bool ForbiddenInFileName(unsigned char c) {
    // Control characters, DEL and the nine characters Windows forbids in file names; bytes above
    // 0x7F pass.
    if (c < 0x20 || c == 0x7F) return true;
    for (const char bad : std::string_view("\\/:*?\"<>|"))
        if (c == static_cast<unsigned char>(bad)) return true;
    return false;
}

// A manufacturer's article number, or the article's own code where the catalog has none.
std::string ProdArticleOrId(Catalog& catalog, const std::string& id, int choice) {
    std::string article = GetProdArticle(catalog, id, choice, true);
    // An empty article number falls back to the code, so Article and Article2 are empty only when
    // the code is.
    return article.empty() ? id : article;
}

void AddItem(pugi::xml_node list, Catalog& catalog, const TdvkMatListItem& row) {
    pugi::xml_node item = list.append_child("Item");
    item.append_attribute("Article") = ProdArticleOrId(catalog, row.ID, 1).c_str();
    item.append_attribute("Article2") = ProdArticleOrId(catalog, row.ID, 2).c_str();
    // The catalog has no third manufacturer's number: the third one is always the code.
    item.append_attribute("Article3") = row.ID.c_str();
    item.append_attribute("Name") = GetArticleName(catalog, row.ID, false).c_str();
    // Rounded half away from zero: 2.5 gives 3, 2.4 gives 2.
    item.append_attribute("Number") = RoundHalfAway(row.Quantity);
}

}  // namespace

void CheckFirmCode(const std::string& firmCode) {
    for (const char c : firmCode)
        if (ForbiddenInFileName(static_cast<unsigned char>(c)))
            throw Error("Шифр фирмы [" + firmCode +
                        "] содержит символы, недопустимые в имени файла (\\ / : * ? \" < > |)");
}

std::string XmlRequestFileName(const std::string& firmCode, int32_t requestNo) {
    CheckFirmCode(firmCode);
    char number[16];
    // "%.4d" pads to at least four digits: firm "7701" with request 5 gives "Z77010005.xml"; 12345
    // stays five digits.
    std::snprintf(number, sizeof number, "%.4d", static_cast<int>(requestNo));
    return "Z" + firmCode + number + ".xml";
}

std::string BuildXmlRequest(Catalog& catalog, const TdvkMatList& rows,
                            const XmlRequestHeader& header, const std::string& fileName) {
    pugi::xml_document doc;
    // The declaration is appended before the root so it comes first in the output.
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node order = doc.append_child("Order");
    order.append_attribute("Type") = "XML Order File";
    order.append_attribute("FileName") = fileName.c_str();
    pugi::xml_node property = order.append_child("Property");
    property.append_attribute("CustomerID") = header.FirmCode.c_str();
    property.append_attribute("Customer") = header.FirmName.c_str();
    property.append_attribute("No") = header.RequestNo;
    property.append_attribute("OrderList") = header.OrderList.c_str();
    property.append_attribute("Comment") = header.Comment.c_str();
    property.append_attribute("Date") = FormatDate(header.Date).c_str();
    pugi::xml_node list = order.append_child("ItemList");
    // Items follow the list's own order; each row is reached through its pointer.
    for (const auto& row : rows) AddItem(list, catalog, *row);
    std::ostringstream out;
    // Two-space indentation; UTF-8 is requested explicitly to match the declaration.
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::string XmlWriteFailure(const std::filesystem::path& file, const std::string& reason) {
    return "Ошибка записи данных в файл экспорта XML " + PathText(file) + "!\r\n" + reason;
}

void WriteXmlRequestFile(Workspace& ws, const ExportXmlSubject& subject,
                         const XmlRequestHeader& header, const std::filesystem::path& file,
                         ReadOnlyTarget readOnly, Progress& progress) {
    try {
        // A bare file name has no parent, so nothing is created and the file goes to the current
        // folder.
        if (file.has_parent_path()) {
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            if (ec)
                throw Error("Не удалось создать папку " + PathText(file.parent_path()) + ": " +
                            SystemErrorText(ec));
        }
        // Collected after the folder exists; if this or the build throws, nothing has been written
        // yet.
        const TdvkMatList rows = CollectExportMaterials(ws, subject, progress);
        const std::string bytes =
            BuildXmlRequest(ws.catalog, rows, header, file.filename().string());
        WriteFileAtomically(file, bytes, readOnly);
    } catch (const std::exception& e) {
        // Every failure, from the folder, the catalog, the material list or the write, becomes the
        // reason line under XmlWriteFailure's heading.
        throw Error(XmlWriteFailure(file, e.what()));
    }
}

}  // namespace dvk
