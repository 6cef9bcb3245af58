#pragma once
// The additional complects of the edited sash: a numbered list of complect names (an unknown
// code stands out), "Добавить" (Insert) through a complect chooser the dialog hands in, and
// "Удалить" (Delete), which keeps the selection at the same place or on the last line.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace dvk {

class Catalog;

using ComplectChooser = std::function<std::optional<std::string>(QWidget* parent)>;

inline constexpr const char* kUnknownComplectLine =
    "------ НЕИЗВЕСТНЫЙ КОМПЛЕКТ: ПРОВЕРЬТЕ ДАННЫЕ ------";

class FurnExtraPage : public QWidget {
    Q_OBJECT
public:
    FurnExtraPage(Catalog& catalog, QWidget* parent = nullptr);

    void SetChooser(ComplectChooser chooser) { chooser_ = std::move(chooser); }
    void SetCodes(std::vector<std::string> codes);
    const std::vector<std::string>& Codes() const { return codes_; }
    QListWidget* List() const { return list_; }

    void AddComplect();
    void RemoveComplect();

signals:
    void Changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill(int select);

    Catalog& catalog_;
    std::vector<std::string> codes_;
    QListWidget* list_;
    ComplectChooser chooser_;
};

}  // namespace dvk
