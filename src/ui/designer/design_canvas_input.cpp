// The canvas's mouse and keyboard. A gesture shows its result while it runs (MmRect) and
// becomes one edit of the document when the button is let go.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "ui/designer/design_canvas.h"

namespace dvk {
namespace {

// Half the side, in pixels, of the square around each handle that catches a press. BandEdgeAt
// allows half of it (2 px) on either side of a band's bottom edge, and ObjectAt widens objects
// thinner than twice this by it.
constexpr double kGripPx = 4;
// The least height a band can get by dragging its edge, so a drag above the band's top cannot give
// it a zero or negative height.
constexpr double kMinBandMm = 1;
// The Ctrl+arrow step, which is applied without snapping.
constexpr double kFineStepMm = 0.1;

// Handles are numbered clockwise from the top left: 0 and 4 are the top-left and bottom-right
// corners, 1 and 5 the top and bottom middles, 2 and 6 the other two corners, and 3 and 7 the side
// middles. The handle must be in 0..7.
Qt::CursorShape HandleCursor(int handle) {
    static constexpr Qt::CursorShape kShapes[] = {
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
        Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    return kShapes[handle];
}

}  // namespace

// Only selected objects have handles, so only they are searched, in selection order. The first
// handle whose square of ±kGripPx holds the point wins.
std::optional<std::pair<ObjectRef, int>> DesignCanvas::HandleAt(QPointF pos) const {
    for (const ObjectRef& ref : doc_.Selection()) {
        const auto handles = Handles(ObjectArea(ref));
        for (int i = 0; i < 8; ++i)
            if (std::abs(pos.x() - handles[static_cast<size_t>(i)].x()) <= kGripPx &&
                std::abs(pos.y() - handles[static_cast<size_t>(i)].y()) <= kGripPx)
                return std::pair{ref, i};
    }
    return std::nullopt;
}

// The first strip whose bottom edge is within 2 px of the point and which spans it horizontally
// wins.
std::optional<BandRef> DesignCanvas::BandEdgeAt(QPointF pos) const {
    for (const Strip& strip : strips_)
        if (std::abs(pos.y() - strip.Area.bottom()) <= kGripPx / 2 &&
            pos.x() >= strip.Area.left() && pos.x() <= strip.Area.right())
            return strip.Ref;
    return std::nullopt;
}

// Objects are searched from the end of ObjectsInOrder backwards, so of overlapping objects the
// later one is picked. Rectangles are normalized so that an object with a negative width or height
// still holds points; a horizontal line of zero height, for example, catches an 8 px high box.
std::optional<ObjectRef> DesignCanvas::ObjectAt(QPointF pos) const {
    const std::vector<ObjectRef> all = ObjectsInOrder(doc_.Template());
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        QRectF r = ObjectArea(*it).normalized();
        // Thin objects (lines) are caught a little around them.
        if (r.width() < 2 * kGripPx || r.height() < 2 * kGripPx)
            r.adjust(-kGripPx, -kGripPx, kGripPx, kGripPx);
        if (r.contains(pos)) return *it;
    }
    return std::nullopt;
}

// Works in mm relative to the pressed object's band: the pointer is converted and snapped, and
// only the edges the handle owns move. Left is moved by 0, 6 and 7, right by 2–4, top by 0–2 and
// bottom by 4–6. The min and max keep a moved edge from crossing the opposite one.
QRectF DesignCanvas::ResizedRect(QPointF pos) const {
    const PageObject& obj = FindObject(doc_.Template(), pressObject_)->Proto;
    const QRectF area = BandArea(pressObject_.band);
    const double ppm = PixelsPerMm();
    const double x = doc_.Snap((pos.x() - area.left()) / ppm);
    const double y = doc_.Snap((pos.y() - area.top()) / ppm);
    QRectF r = obj.RectMm;
    if (handle_ == 0 || handle_ == 6 || handle_ == 7) r.setLeft(std::min(x, r.right()));
    if (handle_ >= 2 && handle_ <= 4) r.setRight(std::max(x, r.left()));
    if (handle_ <= 2) r.setTop(std::min(y, r.bottom()));
    if (handle_ >= 4 && handle_ <= 6) r.setBottom(std::max(y, r.top()));
    // Objects other than lines are kept at least one grid step, and never less than 0.5 mm, wide
    // and high. With a 2.5 mm grid a 1 mm width becomes 2.5 mm, and with no grid it becomes 0.5
    // mm. Lines may collapse to zero thickness.
    if (obj.Type != PageObject::Kind::Line) {
        if (r.width() < doc_.GridMm()) r.setWidth(std::max(doc_.GridMm(), 0.5));
        if (r.height() < doc_.GridMm()) r.setHeight(std::max(doc_.GridMm(), 0.5));
    }
    return r;
}

// Focus is taken before the button check, so even a right click lets the keys work. The press is
// tested in order: a handle, a band edge, an object, then bare band space. A handle lying over an
// edge or another object therefore resizes.
void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    pressPos_ = currentPos_ = event->position();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // Ctrl skips handles, so Ctrl+click on a selected object toggles it instead of resizing it.
    if (const auto handle = HandleAt(pressPos_); handle && !ctrl) {
        pressObject_ = handle->first;
        handle_ = handle->second;
        gesture_ = Gesture::Resize;
    } else if (const auto edge = BandEdgeAt(pressPos_)) {
        edgeBand_ = *edge;
        gesture_ = Gesture::BandHeight;
    } else if (const auto obj = ObjectAt(pressPos_)) {
        // A Ctrl+click toggles the object and starts no gesture.
        if (ctrl) {
            doc_.ToggleSelected(*obj);
            return;
        }
        // Pressing an object that is already selected keeps the whole selection, so the drag moves
        // all of it.
        if (!doc_.IsSelected(*obj)) doc_.Select({*obj});
        pressObject_ = *obj;
        // The gesture stays Pending until the pointer travels the drag distance, so a plain click
        // never moves anything.
        gesture_ = Gesture::Pending;
    } else if (const auto band = BandAt(pressPos_)) {
        // Without Ctrl the selection is emptied; with Ctrl the rubber band adds to it. A press on
        // a caption only makes the band current.
        if (!ctrl) doc_.Select({});
        doc_.SetCurrentBand(*band);
        if (BandArea(*band).contains(pressPos_)) gesture_ = Gesture::Rubber;
    }
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    currentPos_ = event->position();
    // With no gesture under way, a move only sets the cursor over handles and band edges.
    if (gesture_ == Gesture::None) {
        if (const auto handle = HandleAt(currentPos_))
            setCursor(HandleCursor(handle->second));
        else if (BandEdgeAt(currentPos_))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
    if (gesture_ == Gesture::Pending &&
        (currentPos_ - pressPos_).manhattanLength() >= QApplication::startDragDistance())
        gesture_ = Gesture::Move;
    // The offset is chosen so that the pressed object's left and top land on the grid, and the
    // other selected objects follow by the same amount. It is clamped so no selected object goes
    // left of or above 0 mm. With a 2.5 mm grid, a pressed object at left 3.0 and another at 1.0,
    // moved −6 mm: Snap(−3.0) = −2.5, the offset is −5.5, and it is clamped to −1.0. Only moveMm_
    // changes here; the document is untouched until release.
    if (gesture_ == Gesture::Move) {
        const double ppm = PixelsPerMm();
        const QRectF start = FindObject(doc_.Template(), pressObject_)->Proto.RectMm;
        double minLeft = start.left(), minTop = start.top();
        for (const ObjectRef& ref : doc_.Selection()) {
            minLeft = std::min(minLeft, FindObject(doc_.Template(), ref)->Proto.RectMm.left());
            minTop = std::min(minTop, FindObject(doc_.Template(), ref)->Proto.RectMm.top());
        }
        const QPointF d = (currentPos_ - pressPos_) / ppm;
        const double left = doc_.Snap(start.left() + d.x()), top = doc_.Snap(start.top() + d.y());
        moveMm_ =
            QPointF(std::max(left - start.left(), -minLeft), std::max(top - start.top(), -minTop));
    }
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    currentPos_ = event->position();
    FinishGesture();
}

// The gesture is read and cleared before the document is edited, so MmRect no longer adds the move
// offset or resize once the edited geometry arrives.
void DesignCanvas::FinishGesture() {
    const Gesture gesture = gesture_;
    const QPointF moved = moveMm_;
    const QRectF resized = gesture == Gesture::Resize ? ResizedRect(currentPos_) : QRectF();
    gesture_ = Gesture::None;
    moveMm_ = {};
    const ReportTemplate& tpl = doc_.Template();
    // A move that snapped back to a zero offset, and a Pending press that never became a drag,
    // make no edit.
    if (gesture == Gesture::Move && !moved.isNull()) {
        std::vector<std::pair<ObjectRef, QRectF>> rects;
        for (const ObjectRef& ref : doc_.Selection())
            rects.emplace_back(ref, FindObject(tpl, ref)->Proto.RectMm.translated(moved));
        (void)doc_.SetGeometry(rects);
    } else if (gesture == Gesture::Resize) {
        (void)doc_.SetGeometry({{pressObject_, resized}});
    } else if (gesture == Gesture::BandHeight) {
        // The height runs from the band area's top to the pointer, is snapped, and is at least 1
        // mm. At 4 px per mm with a 2.5 mm grid, a pointer 42 px below the top gives 10.5 mm,
        // which snaps to 10.0.
        ReportBand band = *FindBand(tpl, edgeBand_);
        const double mm = (currentPos_.y() - BandArea(edgeBand_).top()) / PixelsPerMm();
        band.HeightMm = std::max(doc_.Snap(mm), kMinBandMm);
        (void)doc_.ReplaceBand(edgeBand_, band);
    } else if (gesture == Gesture::Rubber) {
        // Objects touching the rubber rectangle are added to the selection. Each object is grown
        // by 1 px so zero-size lines are caught, and objects already selected are not added twice.
        const QRectF rubber = QRectF(pressPos_, currentPos_).normalized();
        std::vector<ObjectRef> picked = doc_.Selection();
        for (const ObjectRef& ref : ObjectsInOrder(tpl))
            if (rubber.intersects(ObjectArea(ref).normalized().adjusted(-1, -1, 1, 1)) &&
                !doc_.IsSelected(ref))
                picked.push_back(ref);
        doc_.Select(std::move(picked));
    }
    update();
}

// Only text objects react, and the object becomes the sole selection before the edit is asked for.
void DesignCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    const auto obj = ObjectAt(event->position());
    if (obj && FindObject(doc_.Template(), *obj)->Proto.Type == PageObject::Kind::Text) {
        doc_.Select({*obj});
        emit editTextRequested(*obj);
    }
}

// Tab stays inside the canvas while WalkObjects finds a next object. Past either end, or with no
// objects, Qt's focus chain moves the focus on.
bool DesignCanvas::focusNextPrevChild(bool next) {
    bool handled = false;
    WalkObjects(next, handled);
    return handled || QWidget::focusNextPrevChild(next);
}

// The walk starts from the last selected object; with none it starts at the first object going
// forward or the last going backward. With 3 objects and index 2 selected, a forward walk reaches
// 3, which is out of range, so it reports unhandled.
void DesignCanvas::WalkObjects(bool forward, bool& handled) {
    const std::vector<ObjectRef> all = ObjectsInOrder(doc_.Template());
    if (all.empty()) return;
    const auto& selection = doc_.Selection();
    int index = forward ? 0 : static_cast<int>(all.size()) - 1;
    if (!selection.empty()) {
        const auto at = std::find(all.begin(), all.end(), selection.back());
        index = static_cast<int>(at - all.begin()) + (forward ? 1 : -1);
    }
    if (index < 0 || index >= static_cast<int>(all.size())) return;
    doc_.Select({all[static_cast<size_t>(index)]});
    handled = true;
}

// An empty band has no object for Tab to reach; Page Up and Page Down make the band above or
// below the current one, with nothing selected, where inserted objects go.
void DesignCanvas::WalkBands(bool down) {
    // An unknown current band starts the walk at the first band. The clamp keeps Page Up on the
    // first band and Page Down on the last. Select({}) leaves the current band alone, so clearing
    // the selection does not undo the move.
    const std::vector<BandRef> bands = BandsInOrder(doc_.Template());
    if (bands.empty()) return;
    const auto at = std::find(bands.begin(), bands.end(), doc_.CurrentBand());
    int index = at == bands.end() ? 0 : static_cast<int>(at - bands.begin()) + (down ? 1 : -1);
    index = std::clamp(index, 0, static_cast<int>(bands.size()) - 1);
    doc_.Select({});
    doc_.SetCurrentBand(bands[static_cast<size_t>(index)]);
}

// Nothing happens with no selection. Without a grid the step is 1 mm. Ctrl moves by 0.1 mm
// unsnapped, Shift resizes by one step, and plain arrows move by one step, the last two passing
// whether the document snaps.
void DesignCanvas::ArrowKey(int key, Qt::KeyboardModifiers mods) {
    if (doc_.Selection().empty()) return;
    const double dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const double dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    const double grid = doc_.GridMm() > 0 ? doc_.GridMm() : 1;
    if (mods & Qt::ControlModifier)
        (void)doc_.MoveSelection(dx * kFineStepMm, dy * kFineStepMm, false);
    else if (mods & Qt::ShiftModifier)
        (void)doc_.ResizeSelection(dx * grid, dy * grid, doc_.SnapToGrid());
    else
        (void)doc_.MoveSelection(dx * grid, dy * grid, doc_.SnapToGrid());
}

// Keys handled here return early. Escape with nothing selected, Enter or F2 on anything but a
// single text object, and all other keys go to QWidget, which passes them on to the parent.
void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    const auto& selection = doc_.Selection();
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            ArrowKey(event->key(), event->modifiers());
            return;
        case Qt::Key_Delete:
            (void)doc_.DeleteSelection();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            WalkBands(event->key() == Qt::Key_PageDown);
            return;
        case Qt::Key_Escape:
            if (selection.empty()) break;
            doc_.Select({});
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            if (selection.size() == 1 &&
                FindObject(doc_.Template(), selection.front())->Proto.Type ==
                    PageObject::Kind::Text) {
                emit editTextRequested(selection.front());
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace dvk
