// The document's state, its undo steps and the selection. The edits themselves are in
// design_edits.cpp and design_clipboard.cpp.
#include "ui/designer/design_document.h"

#include <QUndoCommand>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/error.h"
#include "common/text.h"
#include "reports/report_template_writer.h"

namespace dvk {

// One edit: the written template and the selection before and after it.
class DesignSnapshotCommand : public QUndoCommand {
public:
    // Holds the whole template's XML and the selection on each side of one edit.
    DesignSnapshotCommand(DesignDocument& doc, const QString& text, DesignDocument::Snapshot before,
                          DesignDocument::Snapshot after, int mergeId)
        : QUndoCommand(text),
          doc_(doc),
          before_(std::move(before)),
          after_(std::move(after)),
          mergeId_(mergeId) {}

    // QUndoStack::push calls redo, so pushing a command is what applies its after state.
    void undo() override { doc_.Restore(before_); }
    void redo() override { doc_.Restore(after_); }
    [[nodiscard]] int id() const override { return mergeId_; }
    // Qt calls this only for commands with the same id that is not -1. They merge only when the
    // next edit starts from the selection this one ended with, so, for example, repeated arrow
    // moves of the same objects become one undo step. The first edit's before state is kept.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const DesignSnapshotCommand*>(other);
        if (next->before_.Selection != after_.Selection) return false;
        after_ = next->after_;
        return true;
    }

private:
    DesignDocument& doc_;
    DesignDocument::Snapshot before_, after_;
    int mergeId_;
};

namespace {

// The reader's message names the file, the line and the column of the text it was given; for
// an edit only the problem after them means anything to the user.
QString ProblemOf(const std::string& message) {
    // Without a CRLF the whole message is kept.
    const size_t br = message.find("\r\n");
    return QString::fromStdString(br == std::string::npos ? message : message.substr(br + 2));
}

// Compares the absolute, normalized parent folders of the two paths.
bool SameFolder(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    return fs::absolute(a).lexically_normal().parent_path() ==
           fs::absolute(b).lexically_normal().parent_path();
}

}  // namespace

// The base that FreshName numbers from.
const char* ObjectBaseName(PageObject::Kind kind) {
    switch (kind) {
        case PageObject::Kind::Text:
            return "Text";
        case PageObject::Kind::Line:
            return "Line";
        case PageObject::Kind::Rect:
            return "Rect";
        case PageObject::Kind::Picture:
            return "Picture";
        case PageObject::Kind::Sketch:
            return "DVKImage";
        case PageObject::Kind::Barcode:
            return "Barcode";
    }
    return "Object";
}

DesignDocument::DesignDocument(QObject* parent) : QObject(parent) {
    New(std::string(kNewReportTitle) + ".xml");
}

// The first band becomes current, and the undo history starts afresh.
void DesignDocument::Reset(ReportTemplate tpl, std::string xml) {
    tpl_ = std::move(tpl);
    xml_ = std::move(xml);
    selection_.clear();
    current_ = {};
    if (const auto bands = BandsInOrder(tpl_); !bands.empty()) current_ = bands.front();
    undo_.clear();
    emit changed();
    emit selectionChanged();
}

// The empty template is written and read back, so tpl_ is exactly what the XML yields.
void DesignDocument::New(const std::string& file) {
    file_ = file;
    ReportTemplate empty;
    empty.File = file;
    empty.Title = std::filesystem::path(file).stem().string();
    std::string xml = WriteReportTemplate(empty, file);
    ReportTemplate tpl = Read(xml);
    Reset(std::move(tpl), std::move(xml));
}

// The loaded template is rewritten and read back, so xml_ is in the writer's form, which Edit
// compares against to detect no-op edits.
void DesignDocument::Open(const std::string& file) {
    const ReportTemplate loaded = LoadReportTemplate(file);
    std::string xml = WriteReportTemplate(loaded, file);
    ReportTemplate tpl = ReadReportTemplate(xml, file);
    file_ = file;
    Reset(std::move(tpl), std::move(xml));
}

// Within the same folder the XML is kept and only re-read, so undo survives. In another folder the
// template is rewritten for the new file and the undo history is dropped.
void DesignDocument::SetFile(const std::string& file) {
    if (SameFolder(file, file_)) {
        file_ = file;
        tpl_ = Read(xml_);
        return;
    }
    std::string xml = WriteReportTemplate(tpl_, file);
    file_ = file;
    tpl_ = Read(xml);
    xml_ = std::move(xml);
    undo_.clear();
    emit changed();
}

ReportTemplate DesignDocument::Read(const std::string& xml) const {
    return ReadReportTemplate(xml, file_);
}

// References to objects the restored template lacks are dropped from the selection.
void DesignDocument::Restore(const Snapshot& state) {
    xml_ = state.Xml;
    tpl_ = Read(xml_);
    selection_.clear();
    for (const ObjectRef& ref : state.Selection)
        if (FindObject(tpl_, ref)) selection_.push_back(ref);
    current_ = state.Current;
    emit changed();
    emit selectionChanged();
}

// The change works on a fresh copy read from xml_ and may set after's selection and current band.
// Its result is written and read back, so a template the reader refuses is never stored. Returns
// empty on success or the problem shown to the user. An edit that leaves the XML unchanged applies
// only after's selection, with no undo step.
std::string DesignDocument::Edit(const QString& label, const Change& change, int mergeId) {
    Snapshot before{xml_, selection_, current_};
    Snapshot after = before;
    try {
        ReportTemplate work = Read(xml_);
        change(work, after);
        after.Xml = WriteReportTemplate(work, file_);
        (void)Read(after.Xml);
    } catch (const Error& e) {
        const QString problem = ProblemOf(e.what());
        emit refused(problem);
        return problem.toStdString();
    }
    if (after.Xml == before.Xml) {
        Restore(after);
        return {};
    }
    undo_.push(
        new DesignSnapshotCommand(*this, label, std::move(before), std::move(after), mergeId));
    return {};
}

bool DesignDocument::IsSelected(const ObjectRef& ref) const {
    return std::find(selection_.begin(), selection_.end(), ref) != selection_.end();
}

// References that resolve to no object are dropped. The current band follows the last selected
// object; an empty selection keeps the current band.
void DesignDocument::Select(std::vector<ObjectRef> refs) {
    std::erase_if(refs, [this](const ObjectRef& ref) { return !FindObject(tpl_, ref); });
    if (!refs.empty()) current_ = refs.back().band;
    selection_ = std::move(refs);
    emit selectionChanged();
}

void DesignDocument::ToggleSelected(const ObjectRef& ref) {
    std::vector<ObjectRef> refs = selection_;
    if (IsSelected(ref))
        std::erase(refs, ref);
    else
        refs.push_back(ref);
    Select(std::move(refs));
}

void DesignDocument::SelectAll() { Select(ObjectsInOrder(tpl_)); }

// Re-setting the same band emits nothing.
void DesignDocument::SetCurrentBand(const BandRef& band) {
    if (current_ == band) return;
    current_ = band;
    emit selectionChanged();
}

// With snapping and a 2.5 mm grid, 3.7 gives round(1.48) × 2.5 = 2.5. The result is always rounded
// to 0.001 mm, so 3.14159 becomes 3.142 even without snapping.
double DesignDocument::Snap(double mm) const {
    const double value = snap_ && gridMm_ > 0 ? std::round(mm / gridMm_) * gridMm_ : mm;
    return std::round(value * 1000) / 1000;
}

// Takes the smallest number whose name is free, compared case-insensitively: with Text1 and text2
// in use, a text gets Text3.
std::string DesignDocument::FreshName(const ReportTemplate& tpl, PageObject::Kind kind,
                                      const std::vector<std::string>& taken) const {
    std::vector<std::string> names = ObjectNames(tpl);
    names.insert(names.end(), taken.begin(), taken.end());
    for (int n = 1;; ++n) {
        const std::string name = ObjectBaseName(kind) + std::to_string(n);
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& used) { return SameTextCI(used, name); }))
            return name;
    }
}

// A picture inside the folder gets a relative path with forward slashes, so with folder /r,
// /r/img/a.png gives img/a.png. A picture outside it (the path would start with ..), or given an
// empty folder, keeps its absolute path.
std::string PictureFileName(const std::string& folder, const std::string& picture) {
    namespace fs = std::filesystem;
    const fs::path full = fs::absolute(picture).lexically_normal();
    if (folder.empty()) return full.string();
    const fs::path relative = full.lexically_relative(fs::absolute(folder).lexically_normal());
    if (relative.empty() || *relative.begin() == "..") return full.string();
    return relative.generic_string();
}

}  // namespace dvk
