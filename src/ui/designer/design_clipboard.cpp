// Cut, copy and paste of objects through the system clipboard. The objects travel as the
// template's own XML fragment, so pasting reads them with the template reader and refuses what
// it refuses; other programs get the texts of text objects.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>

#include "common/error.h"
#include "common/text.h"
#include "reports/report_template_writer.h"
#include "ui/designer/design_document.h"

namespace dvk {
namespace {

// The 0.001 mm tolerance matches Snap's rounding to thousandths of a mm.
bool SameRect(const QRectF& a, const QRectF& b) {
    auto near = [](double x, double y) { return std::abs(x - y) < 0.001; };
    return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.width(), b.width()) &&
           near(a.height(), b.height());
}

}  // namespace

// While any object being placed sits exactly on an object already in the band, the whole group
// shifts diagonally by one grid step (2.5 mm without a grid), for at most 100 steps. Pasting a
// copy of an object at (10,10) into its own band with a 5 mm grid puts it at (15,15), or further
// on if that spot is taken too.
void DesignDocument::PlaceApart(const ReportBand& band, std::vector<ReportObject>& objects) const {
    const double step = gridMm_ > 0 ? gridMm_ : 2.5;
    auto covers = [&] {
        for (const ReportObject& obj : objects)
            for (const ReportObject& there : band.Objects)
                if (SameRect(obj.Proto.RectMm, there.Proto.RectMm)) return true;
        return false;
    };
    for (int tries = 0; tries < 100 && covers(); ++tries)
        for (ReportObject& obj : objects) obj.Proto.RectMm.translate(step, step);
}

// The objects are written as the template's XML fragment, relative to the template's font. Text
// objects' texts, joined by newlines, are added as plain text. The clipboard takes ownership of
// the QMimeData.
void DesignDocument::Copy() const {
    if (selection_.empty()) return;
    std::vector<ReportObject> objects;
    QStringList texts;
    for (const ObjectRef& ref : selection_) {
        const ReportObject* obj = FindObject(tpl_, ref);
        objects.push_back(*obj);
        if (obj->Proto.Type == PageObject::Kind::Text)
            texts << QString::fromStdString(obj->Proto.Text);
    }
    auto* mime = new QMimeData;
    mime->setData(kReportObjectsMime,
                  QByteArray::fromStdString(WriteReportObjects(objects, tpl_.Font)));
    if (!texts.isEmpty()) mime->setText(texts.join('\n'));
    QGuiApplication::clipboard()->setMimeData(mime);
}

// Returns DeleteSelection's result: empty on success, otherwise the problem.
std::string DesignDocument::Cut() {
    if (selection_.empty()) return {};
    Copy();
    return DeleteSelection();
}

bool DesignDocument::CanPaste() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && (mime->hasFormat(kReportObjectsMime) || mime->hasText());
}

// The clipboard data is read before Edit. A throw inside the change refuses the paste and becomes
// Edit's returned message.
std::string DesignDocument::Paste() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) return {};
    const QByteArray objectsXml = mime->data(kReportObjectsMime);
    const QString plain = mime->text();
    if (objectsXml.isEmpty() && plain.isEmpty()) return {};
    return Edit("Вставить", [&](ReportTemplate& tpl, Snapshot& after) {
        ReportBand* band = FindBand(tpl, current_);
        if (!band) throw Error("Выберите бэнд, в который вставить объекты");
        std::vector<ReportObject> objects;
        if (!objectsXml.isEmpty()) {
            // The fragment is read with the template's font and file; anything the reader refuses
            // throws and cancels the whole paste.
            objects = ReadReportObjects(objectsXml.toStdString(), tpl.Font, file_);
        } else {
            // Text from another program becomes a text object.
            ReportObject text;
            text.Proto.Font = tpl.Font;
            text.Proto.Text = plain.toStdString();
            // Plain text gets a 40 × 5 mm box at the band's top left.
            text.Proto.RectMm = QRectF(0, 0, 40, 5);
            objects.push_back(std::move(text));
        }
        // A pasted object is renamed when its name is empty or matches, case-insensitively, a name
        // in the template or one already given to an earlier pasted object. taken keeps FreshName
        // from handing two pasted objects the same name. Pasting Text1 where Text1 and Text2 exist
        // gives Text3.
        std::vector<std::string> taken;
        std::vector<std::string> used = ObjectNames(tpl);
        for (ReportObject& obj : objects) {
            const bool clash = obj.Proto.Name.empty() ||
                               std::any_of(used.begin(), used.end(), [&](const std::string& n) {
                                   return SameTextCI(n, obj.Proto.Name);
                               });
            if (clash) obj.Proto.Name = FreshName(tpl, obj.Proto.Type, taken);
            taken.push_back(obj.Proto.Name);
            used.push_back(obj.Proto.Name);
        }
        PlaceApart(*band, objects);
        after.Selection.clear();
        // Pasted objects go to the end of the current band, and the selection after the edit is
        // exactly them, by their new indexes.
        for (ReportObject& obj : objects) {
            band->Objects.push_back(std::move(obj));
            after.Selection.push_back({current_, static_cast<int>(band->Objects.size()) - 1});
        }
    });
}

}  // namespace dvk
