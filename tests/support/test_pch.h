#pragma once
// Precompiled for every test program.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QImage>
#include <QPainter>
#include <vector>
#include <memory>
