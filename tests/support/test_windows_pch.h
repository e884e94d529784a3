#pragma once
#include <QApplication>
#include <QWidget>
#include <QTest>
