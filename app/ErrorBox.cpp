#include "app/ErrorBox.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {
// Room in the title bar beside the title: the window icon and the close box.
constexpr int kTitleBarExtras = 120;
constexpr int kNarrowest = 320;
}  // namespace

void ShowErrorBox(const QString& title, const QString& text, QWidget* owner)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, owner);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowModality(Qt::ApplicationModal);
    // Qt sizes the box to its text alone (and wraps long text itself); a
    // spacer across the bottom keeps it at least as wide as its title.
    const int width = qMax(kNarrowest, QFontMetrics(box.font()).horizontalAdvance(title) + kTitleBarExtras);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());  // owned by the layout
    box.exec();
}
