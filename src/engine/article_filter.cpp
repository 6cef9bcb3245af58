/*
 * Builds the Q and Q0 filter texts for an element's article lookup. A small accumulator joins the
 * clauses, putting "and " before every clause but the first. The dimension clause comes first and
 * also stores its measured dimension into the result. Then come the element's flagged checks and
 * the element code, and last the colour clause on Q or the empty-colour clause on Q0. Q0 is copied
 * from Q just before the colour, so the two share every earlier clause.
 */
#include "engine/article_filter.h"

#include "common/error.h"
#include "engine/engine_messages.h"
#include "engine/fixed_format.h"

namespace dvk {
namespace {

std::string Int(int32_t v) { return std::to_string(v); }
std::string F0(double v) { return FormatFixed(v, 0); }
std::string F2(double v) { return FormatFixed(v, 2); }

// Q grows clause by clause; a clause has a first form and an and-form.
class FilterText {
public:
    // The first form is used while the text is still empty. The and-forms passed for thickness and
    // profile width start with their own blank; since every clause ends in one, those clauses join
    // with two blanks.
    void Add(const std::string& first, const std::string& andForm) {
        text_ += text_.empty() ? first : andForm;
    }
    // The common case: the and-form is "and " followed by the first form.
    void Add(const std::string& clause) {
        if (!text_.empty()) text_ += "and ";
        text_ += clause;
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The dimension clause of the rule's Condition, and the dimension it measures.
std::string DimensionClause(const ArticleRequest& r, double& measured) {
    // range("FFB", "700") gives "FFBMin <= 700 and FFBMax >= 700", so a catalog row matches when
    // its bounds contain the value.
    const auto range = [](const char* field, const std::string& v) {
        return std::string(field) + "Min <= " + v + " and " + field + "Max >= " + v;
    };
    switch (r.Condition) {
        case DimensionCondition::None:
            break;
        // Only RebateWidth, RebateHeight and the side-length conditions write measured. Every
        // other condition leaves the caller's value, which is 0 from the ArticleFilter default.
        case DimensionCondition::RebateWidth:
            measured = r.FFB;
            return range("FFB", Int(r.FFB)) + " ";
        case DimensionCondition::RebateHeight:
            measured = r.FFH;
            return range("FFH", Int(r.FFH)) + " ";
        case DimensionCondition::RebateSize:
            return range("FFB", Int(r.FFB)) + " and " + range("FFH", Int(r.FFH)) + " ";
        case DimensionCondition::Side1Length:
            measured = r.Side1Length;
            return range("FFL1", F0(r.Side1Length)) + " ";
        case DimensionCondition::Side2Length:
            measured = r.Side2Length;
            return range("FFL2", F0(r.Side2Length)) + " ";
        case DimensionCondition::SideLengths:
            measured = r.Side1Length;
            return range("FFL1", F0(r.Side1Length)) + " and " + range("FFL2", F0(r.Side2Length)) +
                   " ";
        case DimensionCondition::Angle:
            // The angle is written with two decimals; lengths and radii are written with none.
            return range("FFA", F2(r.Angle)) + " ";
        case DimensionCondition::Side1Radius:
            return range("FFR1", F0(r.Side1Radius)) + " ";
        case DimensionCondition::Side2Radius:
            return range("FFR2", F0(r.Side2Radius)) + " ";
        case DimensionCondition::SideRadii:
            return range("FFR1", F0(r.Side1Radius)) + " and " + range("FFR2", F0(r.Side2Radius)) +
                   " ";
    }
    // An empty clause leaves the text empty, so the next clause added still opens without "and ".
    return {};  // also for a number the catalog holds beyond these
}

void AddElementClauses(FilterText& q, const ElementFlags& f, const ArticleRequest& r) {
    const FurnParams& p = r.Params;
    if (f.HasFalzLuft) q.Add("FalzLuft = " + Int(p.FalzLuft) + " ");
    if (f.HasFalzSize) q.Add("FalzSize = " + Int(p.FalzSize) + " ");
    if (f.HasFalzPos) q.Add("FalzPos = " + Int(p.FalzPos) + " ");
    if (f.CheckWeight)  // two blanks before WeightMax, as the catalogs have always been queried
        q.Add("WeightMin <= " + F2(r.Weight) + " and  WeightMax >= " + F2(r.Weight) + " ");
    if (f.HasDornMass)
        q.Add("DornMassMin <= " + F2(p.DornMass) + " and DornMassMax >= " + F2(p.DornMass) + " ");
    if (f.CheckThickness) {
        const std::string c = "ThicknessMin <= " + F0(p.ProfThickness) +
                              " and ThicknessMax >= " + F0(p.ProfThickness) + " ";
        q.Add(c, " and " + c);
    }
    if (f.CheckProfWidth) {
        const std::string c =
            "ProfWidthMin <= " + F0(r.ProfWidth) + " and ProfWidthMax >= " + F0(r.ProfWidth) + " ";
        q.Add(c, " and " + c);
    }
    if (f.HasProfSys) {
        // Thrown before this clause is added, so no filter is returned at all.
        if (r.ProfSys.empty()) throw Error(MsgNoProfSys(r.OwnerName));
        q.Add("ProfSys = '" + QuoteFilterText(r.ProfSys) + "' ");
    }
    if (f.CheckStulpType) q.Add("StulpType = " + Int(r.StulpType) + " ");
    // Rows with Direct 3 match every request, alongside the rows equal to the request's Direct.
    if (f.CheckDirect) q.Add("(Direct = 3 or Direct = " + Int(r.Direct) + ") ");
}

}  // namespace

// Doubles each single quote and passes every other character unchanged; an empty text stays empty.
std::string QuoteFilterText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

ArticleFilter BuildArticleFilter(const ElementFlags& flags, const ArticleRequest& request) {
    ArticleFilter out;
    FilterText q;
    q.Add(DimensionClause(request, out.Measured));
    AddElementClauses(q, flags, request);
    q.Add("ID='" + QuoteFilterText(request.Element) + "' ");
    // The copy is taken after the element code and before the colour, so Q0 differs from Q only in
    // its last clause.
    FilterText q0 = q;
    q0.Add("Color = '' ");
    // Without HasColor, Q has no colour clause at all, while Q0 still asks for an empty colour.
    if (flags.HasColor) q.Add("Color = '" + QuoteFilterText(request.Color) + "' ");
    out.Q = q.Text();
    out.Q0 = q0.Text();
    return out;
}

}  // namespace dvk
