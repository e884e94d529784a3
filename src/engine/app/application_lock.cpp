#include "engine/app/application_lock.h"

#include <QGuiApplication>

namespace vorrel {

namespace {

int g_count = 0;

std::function<void()>& ReleasedHandler() {
  static std::function<void()> handler;
  return handler;
}

// Closing the last window ends the program only while nobody holds it.
void FollowCount() {
  if (qGuiApp) QGuiApplication::setQuitOnLastWindowClosed(g_count == 0);
}

}  // namespace

void ApplicationLock::Lock() {
  ++g_count;
  FollowCount();
}

void ApplicationLock::Unlock() {
  if (g_count == 0) return;
  --g_count;
  FollowCount();
  if (g_count == 0 && ReleasedHandler()) ReleasedHandler()();
}

int ApplicationLock::GetCount() { return g_count; }

void ApplicationLock::SetReleasedHandler(std::function<void()> handler) { ReleasedHandler() = std::move(handler); }

}  // namespace vorrel
