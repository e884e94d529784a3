#pragma once
// Precompiled for the windows library.
#include "platform/engine_pch.h"
#include <QApplication>
#include <QMainWindow>
#include <QWidget>
