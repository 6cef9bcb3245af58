#include "reports/report_paging.h"

namespace dvk {
namespace {
// Heights add up in floating point; a band that fits exactly must not spill over.
constexpr double kToleranceMm = 1e-6;
}  // namespace

bool BandPager::Fits(double heightMm) const { return y_ + heightMm <= bottom_ + kToleranceMm; }

bool BandPager::NeedsNewPage(double heightMm, bool startNewPage) const {
    if (bodyEmpty_) return false;
    return startNewPage || !Fits(heightMm);
}

void BandPager::NewPage() {
    ++page_;
    y_ = top_;
    bodyEmpty_ = true;
}

double BandPager::Place(double heightMm) {
    bodyEmpty_ = false;
    return PlaceFixed(heightMm);
}

double BandPager::PlaceFixed(double heightMm) {
    const double at = y_;
    y_ += heightMm;
    return at;
}

}  // namespace dvk
