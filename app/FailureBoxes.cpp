#include "app/FailureBoxes.h"

#include "app/ErrorBox.h"
#include "app/Logging.h"
#include "base/Exceptions.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <memory>
#include <typeinfo>

QString ErrorBoxText(const QString& message)
{
    // In the 8-bit text the message is shown as, every non-ASCII character
    // ends in a byte above ".", so comparing the last code unit is enough.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

namespace {

QString Demangled(const char* name)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && plain ? plain.get() : name);
}

// The file name of the module whose code lies at `address`, and the
// address counted from the start of that module.
struct ModuleAddress {
    QString module;
    quintptr offset = 0;
};

ModuleAddress LocateCode(const void* address)
{
    ModuleAddress where{QFileInfo(QCoreApplication::applicationFilePath()).fileName(), 0};
    Dl_info info{};
    if (address && dladdr(address, &info) && info.dli_fname) {
        where.module = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
        where.offset = reinterpret_cast<quintptr>(address) - reinterpret_cast<quintptr>(info.dli_fbase);
    }
    return where;
}

}  // namespace

QString FatalBoxText(std::exception_ptr failure)
{
    QString className = QStringLiteral("Exception");
    QString message;
    const void* address = nullptr;
    try {
        std::rethrow_exception(failure);
    } catch (const Exception& e) {
        className = QString::fromLatin1(e.ClassName());
        message = e.Message();
        address = e.Address();
    } catch (const std::exception& e) {
        className = Demangled(typeid(e).name());
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }

    const ModuleAddress where = LocateCode(address);
    const QString hexAddress =
        QStringLiteral("%1").arg(qulonglong(where.offset & 0xFFFFFFFFu), 8, 16, QLatin1Char('0')).toUpper();
    const QString stop = !message.isEmpty() && !message.endsWith(QLatin1Char('.')) ? QStringLiteral(".") : QString();
    return QStringLiteral("Exception %1 in module %2 at %3.\r\n%4%5\r\n")
        .arg(className, where.module, hexAddress, message, stop);
}

void PresentBox(const MessageBoxRequest& request)
{
    // Modal to the whole program: no click reaches any screen while it is up.
    QPointer<QWidget> wasActive = QApplication::activeWindow();
    QString text = request.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The same words go to the log, for whoever looks after the machine.
    qCWarning(lcApp).noquote() << "error box:" << text.simplified();
    // The fatal box has no owner; the error box stands over the active screen.
    QWidget* owner = !request.fatal && wasActive && wasActive->isVisible() ? wasActive.data() : nullptr;
    ShowErrorBox(request.title, text.trimmed(), owner);
    if (wasActive && wasActive->isVisible())
        wasActive->activateWindow();
}
