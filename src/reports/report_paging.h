#pragma once
// Where bands go down the pages. The pager knows heights only: the body of a page runs from
// the top margin to the top of the page footer's reserved space; the page header and the
// repeated headers are fixed bands at the top of each page, the rest are body bands. A band
// goes to a new page when it does not fit below what the page holds, or asks for a new page;
// never while the page holds no body band yet, so that a band taller than a page is placed
// once (and overflows) instead of opening pages without end.
namespace dvk {

class BandPager {
public:
    // top and bottom: the body's limits in mm from the paper's top edge.
    BandPager(double topMm, double bottomMm) : top_(topMm), bottom_(bottomMm) {}

    // Whether a band (or a group kept together) of this height must go to a new page first.
    [[nodiscard]] bool NeedsNewPage(double heightMm, bool startNewPage) const;
    [[nodiscard]] bool Fits(double heightMm) const;

    void NewPage();  // the next page, empty
    // Places a band at the current position and returns its top (mm from the paper's top).
    double Place(double heightMm);
    double PlaceFixed(double heightMm);  // the same for the page header and repeated headers

    [[nodiscard]] int Page() const { return page_; }  // from 1; 0 before the first NewPage
    [[nodiscard]] double Y() const { return y_; }
    [[nodiscard]] bool BodyEmpty() const { return bodyEmpty_; }

private:
    double top_, bottom_;
    double y_ = 0;
    int page_ = 0;
    bool bodyEmpty_ = true;
};

}  // namespace dvk
