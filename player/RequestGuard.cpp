/*
 * Blocks every request but the program's scheme and the page's own data: and blob: addresses.
 */
#include "player/RequestGuard.h"

#include "player/SchemeHandler.h"

void RequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    const QByteArray scheme = info.requestUrl().scheme().toLatin1();
    if (scheme != SchemeHandler::kScheme && scheme != "data" && scheme != "blob")
        info.block(true);
}
