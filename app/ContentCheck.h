#pragma once
// Checks a content folder before class: every page and recording the
// content tables name, opened with the program's own loaders (the same
// libraries, the same letter-case rule) from the current directory, as the
// screens open them.

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

struct CheckedFile {
    QString name;
    bool usable = false;  // shows or plays in full; a warning may still be in `line` or `notes`
    QString line;         // what to print, in the user's language
    QStringList notes;    // what a pupil will meet and how to fix it, a line each
    double seconds = -1;  // a recording's length
};

class ContentCheck {
    Q_DECLARE_TR_FUNCTIONS(ContentCheck)

public:
    // Each page followed by its recordings, in the tables' order.
    static std::vector<CheckedFile> Run();
    // `madeAt`: the size the page's hot spots were laid out for.
    static CheckedFile Page(const QString& name, QSize madeAt);
    static CheckedFile Clip(const QString& name);
    // The closing line for what Run gave.
    static QString Summary(const std::vector<CheckedFile>& files);
};
