#pragma once
// Progress: one progress-and-cancel object for every long task of the core (catalog import,
// refreshing a selection, group printing). The task reports steps; the caller shows them and
// may ask the task to stop, which it does at its next step by throwing dvk::Error.
#include <string>

#include "common/error.h"

namespace dvk {

class Progress {
public:
    virtual ~Progress() = default;
    // What is being done now ("Импорт таблицы FrnArt.DB").
    virtual void SetStatus(const std::string& /*text*/) {}
    // done of total steps; total 0 means the amount of work is not known.
    virtual void SetValue(long long /*done*/, long long /*total*/) {}
    virtual bool IsCanceled() const { return false; }

    void CheckCanceled() const {
        if (IsCanceled()) throw Error("Операция прервана пользователем");
    }
};

// For callers that show nothing.
inline Progress& NoProgress() {
    static Progress silent;
    return silent;
}

}  // namespace dvk
