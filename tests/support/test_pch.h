#pragma once
// Precompiled for every test program; every test object is built the same
// way in any checkout, so ccache shares the objects between checkouts.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QImage>
#include <QPainter>
#include <vector>
#include <memory>
