#pragma once

// A file read whole into memory of its own (never a mapping of the file: a
// file that another program cuts short while it is read must not take the
// program down). A large file's bytes go to memory that asks the system for
// large pages: a fresh buffer of many megabytes filled one small page at a
// time costs more than the reading itself.

#include <QByteArray>

class QFileDevice;

namespace vorrel {

// What is left of an open file, from its position to its end; what could be
// read when the file shrinks or fails on the way, as QIODevice::readAll
// gives it.
QByteArray ReadWholeFile(QFileDevice& file);

}  // namespace vorrel
