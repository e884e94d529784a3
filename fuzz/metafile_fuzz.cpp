// Feeds any bytes to the metafile loader, as a file of each name the
// picture dialog takes, and draws whatever picture results; the bytes also
// go straight to the two conversions behind it. Nothing may crash, hang or
// allocate without bound.
#include "engine/model/picture.h"
#include "engine/platform/painter_dc.h"
#include "engine/util/metafile_file.h"
#include "engine/util/metafile_player.h"
#include "engine/util/windows_metafile_converter.h"

#include "fuzz_support.h"
#include "private_folder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

using namespace vorrel;

namespace {
QString g_path;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::StartHeadlessApplication(argc, argv);
  g_path = QString::fromStdString((scrib::fuzz::MakePrivateFolder("metafile_fuzz") / "input.wmf").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile file(g_path);
    fuzz::Check(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  Size loadedSize;
  const QByteArray emf = LoadMetafileFile(g_path, &loadedSize, nullptr);
  ConvertEnhancedMetafileToSvg(bytes);
  ConvertWindowsMetafile(bytes, Size(1000, 1000));

  const Picture picture(emf.isEmpty() ? bytes : emf, kEnhancedMetafilePicture);
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterDC dc(painter);
  picture.Draw(&dc, Rect(0, 0, 64, 48));
  return 0;
}
