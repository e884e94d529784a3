#pragma once
// Precompiled for the windows library.
#include "engine/platform/engine_pch.h"
#include <QApplication>
#include <QMainWindow>
#include <QWidget>
