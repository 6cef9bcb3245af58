#pragma once
// The supplier's XML request: one file per request, named after the firm's code and the
// request number, holding the request header and one element per article of the material
// list (its manufacturer article numbers, name and quantity in whole units).
//
//   <Order Type="XML Order File" FileName="Z77010005.xml">
//     <Property CustomerID Customer No OrderList Comment Date="dd.mm.yyyy"/>
//     <ItemList><Item Article Article2 Article3 Name Number/>...</ItemList>
//   </Order>
//
// Attributes stand in that order; the file is UTF-8 with an XML 1.0 declaration.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/datetime.h"
#include "common/file_io.h"
#include "common/progress.h"
#include "exports/export_materials.h"
#include "model/mat_list.h"

namespace dvk {

class Catalog;
struct Workspace;

struct XmlRequestHeader {
    std::string FirmCode;  // the firm's code at the supplier
    std::string FirmName;
    int32_t RequestNo = 1;  // up to four digits
    DateTime Date;
    std::string OrderList;  // the numbers of the orders the request covers
    std::string Comment;
};

// The request file goes to the supplier's server, so the firm code in its name may hold none of
// the characters a file name on either system cannot (control characters, \ / : * ? " < > |).
// Throws dvk::Error naming the code.
void CheckFirmCode(const std::string& firmCode);
// "Z<firm code><request number, at least four digits>.xml"; throws as CheckFirmCode.
[[nodiscard]] std::string XmlRequestFileName(const std::string& firmCode, int32_t requestNo);

// The document for rows, as UTF-8 bytes. fileName is the name without folder it is saved under.
// An article the catalog does not know raises the catalog's message
// "В каталоге отсутствуют данные для [<code>]!\r\n(Поиск [Наименование] через [Код])".
[[nodiscard]] std::string BuildXmlRequest(Catalog& catalog, const TdvkMatList& rows,
                                          const XmlRequestHeader& header,
                                          const std::string& fileName);

// "Ошибка записи данных в файл экспорта XML <file>!\r\n<reason>"
std::string XmlWriteFailure(const std::filesystem::path& file, const std::string& reason);

// Creates the file's folder (with its parents) when missing, collects the subject's material
// list, builds the document and saves it atomically over file (a read-only file only when
// readOnly says so). Whether an existing file may be replaced is the caller's question. Any
// failure raises dvk::Error with XmlWriteFailure's message, and the file is then not touched.
void WriteXmlRequestFile(Workspace& ws, const ExportXmlSubject& subject,
                         const XmlRequestHeader& header, const std::filesystem::path& file,
                         ReadOnlyTarget readOnly = ReadOnlyTarget::Refuse,
                         Progress& progress = NoProgress());

}  // namespace dvk
