#pragma once
// Loading a page picture from a named file into a picture holder.

#include <QString>

class TPicture;

// Reads a picture file (a bare name is looked up in the current directory)
// into a new graphic of the kind its extension names and puts it into
// `picture`; on any failure the held graphic stays untouched.
void LoadPictureFile(TPicture& picture, const QString& fileName);
