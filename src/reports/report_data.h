#pragma once
// ReportData: what the report engine asks of the data it prints. A template names record
// sources, variables and user functions; the engine drives the sources band by band, resolves
// every name it does not know itself here, and asks for the drawing of the current position
// whenever it places a sash sketch object. The engine never reads tables or documents itself.
//
// Values keep their kind, so that a field printing one variable shows a date as a date and
// money with its decimals; inside an expression they take part as the evaluator's values.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "model/formula.h"

class QPainter;
class QRectF;

namespace dvk {

enum class ReportValueKind { Empty, Text, Integer, Real, Money, Date, Boolean };

struct ReportValue {
    ReportValueKind Kind = ReportValueKind::Empty;
    // Text: the text; Integer, Real, Money: the number (money to four decimals); Date: days
    // since 30.12.1899 with the time as the fraction; Boolean: the flag; Empty: "".
    FormulaValue Value = std::string();
};

// Draws the position a sketch object was bound to into a rectangle of the painter's device.
// It owns what it draws, so it stays valid after the record source has moved on.
using SketchPainter = std::function<void(QPainter& painter, const QRectF& rect)>;

// What a user function may do to the template under way.
class ReportObjects {
public:
    virtual bool HasObject(const std::string& name) const = 0;
    // Loads a picture file into the named picture object of the template. Throws dvk::Error
    // when the object is not a picture object or the file holds no picture.
    virtual void LoadPicture(const std::string& objectName, const std::string& file) = 0;

protected:
    ~ReportObjects() = default;
};

class ReportData {
public:
    virtual ~ReportData() = default;

    // Record sources by their exact names ("frdOrderPosSpec", ...). First may be called again
    // to iterate a source once more in the same run.
    virtual bool HasSource(const std::string& source) const = 0;
    virtual void First(const std::string& source) = 0;
    virtual void Next(const std::string& source) = 0;
    virtual void Prior(const std::string& source) = 0;
    virtual bool Eof(const std::string& source) const = 0;

    // A variable as the template writes it; nullopt when no group knows the name (or its
    // context is missing). Throws dvk::Error for a value that cannot be given (an article
    // missing from the catalog), which stops the report.
    virtual std::optional<ReportValue> Variable(const std::string& name) = 0;
    // A user function with its arguments unevaluated; nullopt when the name is unknown, an
    // Empty value for a function that gives none.
    virtual std::optional<ReportValue> Function(const std::string& name, const FormulaArgs& args,
                                                ReportObjects& objects) = 0;

    // Called each time a sash sketch object is placed: the drawing of the current position,
    // or an empty function when there is none (the object then stays blank).
    virtual SketchPainter BindSketch() = 0;
};

}  // namespace dvk
