// A stand-in for the query wizard library: its three entries by ordinal
// name answer what the test set with standin_set, hand out wizard objects
// it counts, and return texts the caller frees with free().

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {
int g_status = 0;
std::string g_text;
bool g_noText = false;
std::string g_lastPath;
std::set<void*> g_live;

void* NewWizard() {
  void* wizard = std::malloc(16);
  g_live.insert(wizard);
  return wizard;
}
}  // namespace

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

STANDIN_EXPORT void standin_set(int status, const char* text) {
  g_status = status;
  g_noText = text == nullptr;
  g_text = text ? text : "";
}

STANDIN_EXPORT int standin_live() { return static_cast<int>(g_live.size()); }

STANDIN_EXPORT const char* standin_last_path() { return g_lastPath.c_str(); }

STANDIN_EXPORT void* vorrel_ordinal_2(void* wizard, void*, char** text, int* mode, int* status, const char*) {
  if (!wizard) wizard = NewWizard();
  *status = g_status;
  *mode = 1;
  *text = g_status == 0 && !g_noText ? strdup(g_text.c_str()) : nullptr;
  return wizard;
}

STANDIN_EXPORT int vorrel_ordinal_3(void* wizard) {
  if (!wizard || !g_live.count(wizard)) return -3;
  g_live.erase(wizard);
  std::free(wizard);
  return 0;
}

STANDIN_EXPORT void* vorrel_ordinal_4(const char* path, int* status) {
  if (!path) {
    *status = -7;
    return nullptr;
  }
  g_lastPath = path;
  return NewWizard();
}
