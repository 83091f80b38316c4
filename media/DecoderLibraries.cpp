/*
 * Loads the four decoder libraries and fills each function-pointer member by resolving its symbol;
 * a failed load or a missing symbol throws EMCIDeviceError carrying QLibrary's error text. Loaded
 * keeps the one instance in a function-local static, which C++ initializes once across threads.
 */
#include "media/DecoderLibraries.h"

#include "base/Exceptions.h"

#include <QCoreApplication>

namespace {

[[noreturn]] void NotLoaded(const QLibrary& library)
{
    throw EMCIDeviceError(QCoreApplication::translate("ClipDecoder", "The clip decoders cannot be loaded (%1)")
                              .arg(library.errorString()));
}

QLibrary& Load(QLibrary& library)
{
    if (!library.load())
        NotLoaded(library);
    return library;
}

template <typename Function>
void Resolve(QLibrary& library, Function& function, const char* symbol)
{
    function = reinterpret_cast<Function>(library.resolve(symbol));
    if (!function)
        NotLoaded(library);
}

}  // namespace

// The symbol is the name as the header maps it, hence the second step.
#define LEARN3A_SYMBOL(function) #function
// The expansion names the local `library`, so each list resolves from whichever library was loaded
// just before it.
#define LEARN3A_RESOLVE(function) Resolve(*library, function, LEARN3A_SYMBOL(function));

DecoderLibraries::DecoderLibraries()
{
    QLibrary* library = &Load(mpg123_);
    LEARN3A_MPG123_FUNCTIONS(LEARN3A_RESOLVE)
    library = &Load(sndfile_);
    LEARN3A_SNDFILE_FUNCTIONS(LEARN3A_RESOLVE)
    library = &Load(soxr_);
    LEARN3A_SOXR_FUNCTIONS(LEARN3A_RESOLVE)
    library = &Load(sonic_);
    LEARN3A_SONIC_FUNCTIONS(LEARN3A_RESOLVE)
}

const DecoderLibraries& DecoderLibraries::Loaded()
{
    static const DecoderLibraries libraries;
    return libraries;
}
