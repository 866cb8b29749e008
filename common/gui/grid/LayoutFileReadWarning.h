#pragma once

#include <QString>

// After each read of the grid layout file: when it could not be read, the clerk is told once
// (grids show their default columns, and no layout is saved over the file); told again only
// after the file has been read once more.
void FollowLayoutFileRead(const QString &path, bool unreadable);
