/*
 * Speaks words to screen readers through notifications that sit in the surface's accessibility
 * tree. Each Say makes a Notice object, a child of the Announcer, and keeps only the newest few.
 * Factory gives each Notice an interface with the Notification role. The callback the constructor
 * registers lists the kept notices as the surface's accessible objects. Say announces a new notice
 * with a created event and then a shown event, and only when accessibility is active and the
 * surface is visible.
 */
#include "practice/Announcer.h"

#include "ui/FormSurface.h"

#include <QAccessible>
#include <QPointer>
#include <cstddef>
#include <vector>
#include <QWindow>

namespace {

// How many notices are kept: a fifth Say pushes out the oldest.
constexpr size_t kKept = 4;

// One message: its words never change.
class Notice : public QObject {
    Q_OBJECT
public:
    Notice(Announcer& announcer, const QString& words) : QObject(&announcer), words_(words) {}
    const QString& Words() const { return words_; }
    // Relies on the constructor having made the Announcer this object's parent.
    Announcer& Owner() const { return *static_cast<Announcer*>(parent()); }

private:
    QString words_;
};

class NotificationAccessible : public QAccessibleInterface {
public:
    explicit NotificationAccessible(Notice* notice) : notice_(notice) {}

    // Turns invalid once the Notice is deleted, which nulls the QPointer.
    bool isValid() const override { return notice_; }
    QObject* object() const override { return notice_; }
    QWindow* window() const override { return notice_ ? Surface().window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return notice_ ? QAccessible::queryAccessibleInterface(&Surface()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && notice_ ? notice_->Words() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // An empty rectangle: a notification takes no place on the screen.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !notice_ || !Surface().isVisible();
        return state;
    }

private:
    // Dereferences notice_, so every caller checks it first.
    FormSurface& Surface() const { return notice_->Owner().Surface(); }
    QPointer<Notice> notice_;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    // Only a Notice gets this interface; any other object gets null.
    if (auto* notice = qobject_cast<Notice*>(object))
        return new NotificationAccessible(notice);
    return nullptr;
}

}  // namespace

Announcer::Announcer(FormSurface& surface) : QObject(&surface), surface_(surface)
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    Q_UNUSED(installed)
    surface.AddAccessibleObjects([self = QPointer<Announcer>(this)] {
        return self ? std::vector<QObject*>(self->notices_.begin(), self->notices_.end()) : std::vector<QObject*>();
    });
}

void Announcer::Say(const QString& words)
{
    auto* notice = new Notice(*this, words);
    notices_.push_back(notice);
    // For example, the fifth Say makes the size 5, more than 4, so the first notice is dropped.
    if (notices_.size() > kKept) {
        QObject* oldest = notices_.front();
        notices_.pop_front();
        oldest->deleteLater();  // a screen reader may still be reading it now
    }
    // When nothing is announced the notice is still kept, so it is listed in the tree afterwards.
    if (!QAccessible::isActive() || !surface_.isVisible())
        return;
    // Created first, then shown: the notification is spoken once it is shown.
    QAccessibleEvent added(notice, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&added);
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

#include "Announcer.moc"
