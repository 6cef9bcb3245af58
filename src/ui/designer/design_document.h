#pragma once
// DesignDocument: the template the report designer edits, without any widget. Every edit is
// one undo step, and every edit is checked by writing the template and reading it back: an
// edit the reader refuses changes nothing and returns the reader's problem, so the designer
// never holds a template the engine cannot load. Undo and redo keep the written text of each
// state, which also gives every edit a deep copy to work on (the bands' headers and footers
// are shared pointers). The document is modified exactly while its undo stack is away from
// the state last saved or loaded.
//
// Positions are millimetres relative to the object's band. With snapping on, moved and
// resized edges land on the grid.
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QUndoStack>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_template.h"
#include "ui/designer/design_bands.h"

namespace dvk {

inline constexpr const char* kReportObjectsMime = "application/x-dorvani-report-objects";
// The title and file name of a report not yet saved.
inline constexpr const char* kNewReportTitle = "Новый отчет";

// The base of the names the designer gives new objects of a kind (Text1, DVKImage2, ...).
[[nodiscard]] const char* ObjectBaseName(PageObject::Kind kind);

// How a template in folder names a picture file: relative to the folder when the picture lies
// in it (so the folder can move with its pictures), else by its full path.
[[nodiscard]] std::string PictureFileName(const std::string& folder, const std::string& picture);

class DesignDocument : public QObject {
    Q_OBJECT
public:
    struct Snapshot {
        std::string Xml;
        std::vector<ObjectRef> Selection;
        BandRef Current;
    };

    explicit DesignDocument(QObject* parent = nullptr);

    // An empty report that would be saved as file (its folder is where pictures are looked
    // for). Forgets the history.
    void New(const std::string& file);
    // Reads the file; throws dvk::Error as LoadReportTemplate does and then keeps what it had.
    void Open(const std::string& file);
    // Takes the file name a save gave; a new folder forgets the history, whose texts name
    // pictures relative to the old one.
    void SetFile(const std::string& file);
    [[nodiscard]] const std::string& File() const { return file_; }

    [[nodiscard]] const ReportTemplate& Template() const { return tpl_; }
    // The template as its file would hold it.
    [[nodiscard]] const std::string& Xml() const { return xml_; }

    [[nodiscard]] QUndoStack& UndoStack() { return undo_; }
    [[nodiscard]] bool IsModified() const { return !undo_.isClean(); }
    void MarkSaved() { undo_.setClean(); }

    // Selection: objects of any bands; the current band receives inserted and pasted objects.
    [[nodiscard]] const std::vector<ObjectRef>& Selection() const { return selection_; }
    [[nodiscard]] bool IsSelected(const ObjectRef& ref) const;
    void Select(std::vector<ObjectRef> refs);
    void ToggleSelected(const ObjectRef& ref);
    void SelectAll();
    [[nodiscard]] const BandRef& CurrentBand() const { return current_; }
    [[nodiscard]] bool HasCurrentBand() const { return FindBand(tpl_, current_) != nullptr; }
    void SetCurrentBand(const BandRef& band);

    // The grid (mm) and whether moved and resized edges snap to it.
    [[nodiscard]] double GridMm() const { return gridMm_; }
    void SetGridMm(double mm) { gridMm_ = mm; }
    [[nodiscard]] bool SnapToGrid() const { return snap_; }
    void SetSnapToGrid(bool on) { snap_ = on; }
    [[nodiscard]] double Snap(double mm) const;

    // The edits. Each returns the reader's problem when it was refused, "" when it was done.
    std::string InsertObject(PageObject::Kind kind, const BandRef& band, QPointF topLeftMm,
                             const std::string& pictureFile = {});
    // New rectangles for objects, as given (the mouse snaps them itself), as one step.
    std::string SetGeometry(const std::vector<std::pair<ObjectRef, QRectF>>& rects);
    // The arrow keys: the selection moved by (dx, dy) mm or its size changed by (dw, dh) mm;
    // with snap the moved edges land on the grid. Successive nudges of one selection are one
    // undo step. Objects stay within the band's left and top edges and keep a size.
    std::string MoveSelection(double dxMm, double dyMm, bool snap);
    std::string ResizeSelection(double dwMm, double dhMm, bool snap);
    std::string DeleteSelection();
    std::string ReplaceObject(const ObjectRef& ref, const ReportObject& object);
    // The band's own attributes (name, source, height, flags); its objects and nested bands
    // stay.
    std::string ReplaceBand(const BandRef& ref, const ReportBand& attributes);
    std::string ReplaceReport(const std::string& title, const ReportPageSetup& page,
                              const ReportFont& font);
    // Title, page header, page footer and summary once each; a data band after the others, a
    // nested band in the current data band, its header and footer once each. source: data
    // bands only.
    std::string AddBand(ReportBandKind kind, const std::string& source = {});
    std::string RemoveBand(const BandRef& ref);

    // The clipboard: the objects as WriteReportObjects writes them, and the texts of text
    // objects as plain text. Pasted objects land in the current band under fresh names, moved
    // by a grid step while they would cover their originals.
    void Copy() const;
    std::string Cut();
    std::string Paste();
    [[nodiscard]] static bool CanPaste();

signals:
    void changed();
    void selectionChanged();
    // An edit was refused; the reader's problem.
    void refused(const QString& problem);

private:
    friend class DesignSnapshotCommand;
    using Change = std::function<void(ReportTemplate&, Snapshot&)>;
    // Works the change on a fresh copy, checks the written result and pushes it as a step.
    std::string Edit(const QString& label, const Change& change, int mergeId = -1);
    void Restore(const Snapshot& state);
    [[nodiscard]] ReportTemplate Read(const std::string& xml) const;
    [[nodiscard]] std::string FreshName(const ReportTemplate& tpl, PageObject::Kind kind,
                                        const std::vector<std::string>& taken) const;
    void Reset(ReportTemplate tpl, std::string xml);
    void PlaceApart(const ReportBand& band, std::vector<ReportObject>& objects) const;

    std::string file_;
    ReportTemplate tpl_;
    std::string xml_;
    std::vector<ObjectRef> selection_;
    BandRef current_;
    QUndoStack undo_;
    double gridMm_ = 2.5;
    bool snap_ = true;
};

}  // namespace dvk
