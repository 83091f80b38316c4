#pragma once

#include <QWebEngineUrlRequestInterceptor>

// The player's fence: every request that is not for the program's own
// scheme (or data the page makes itself) is blocked, so a movie reaches
// neither the network nor the file system.
class RequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};
