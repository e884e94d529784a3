/*
 * Tests RegistryKey from both sides: through its own calls and through the ini file in which it
 * keeps its tree. The fixture first deletes the top-level keys the tests use. A test then creates
 * keys below kPrefs, or plants entries in the file with QSettings, and reads them back through a
 * RegistryKey. Inner blocks end the life of the writing object before the reading one opens the
 * same key. The tests share one file per configuration directory, so two runs at once on the same
 * directory would disturb each other.
 */
#include "engine/platform/registry_key.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

using vorrel::RegistryKey;
using vorrel::RegistryValueType;

namespace {

// The trailing backslash lets tests append a subkey name directly. One test passes the path as it
// stands, so Create has to take a path that ends in a separator.
const QString kPrefs = QStringLiteral("Software\\Kelmont\\Vorrel\\Vorrel 7.10\\Preferences\\");

// Repeats the path that RegistryKey itself uses, so the two must change together; otherwise the
// tests would inspect or plant values in a file the class does not read.
QString UserTreeFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vorrel/user-registry.ini";
}

class RegistryKeyTest : public ::testing::Test {
 protected:
  // The empty path stands for the root of the tree. The results of the deletions are ignored
  // because the keys may not exist yet. A test that writes below another top-level key must have
  // it deleted here too, or its values stay for later tests and runs.
  void SetUp() override {
    RegistryKey top;
    ASSERT_TRUE(top.Create(QString()));
    top.DeleteSubKey("Software");
    top.DeleteSubKey("Hand");
  }
};

}  // namespace

TEST_F(RegistryKeyTest, RoundTripsEachKindThroughTheFile) {
  const QByteArray font = [] {
    QByteArray b(92, '\0');
    // 37 is odd, so the 92 bytes are all different, and they include zero and values above 0x7F.
    // For example, i = 4 gives 148 and i = 7 gives 259, which is stored as 3.
    for (int i = 0; i < b.size(); ++i) b[i] = char(i * 37);
    return b;
  }();
  // Holds what an ini file could alter: outer spaces, a comma, a semicolon, quotes, an equals
  // sign, a newline, an @ and characters outside ASCII.
  const QString text = QStringLiteral("  a, b; \"c\" = d\n\u00e9\u4e2d @x  ");
  {
    RegistryKey key;
    ASSERT_TRUE(key.Create(kPrefs + "General"));
    // The top bit is set, so a conversion through a signed number would show in the value or in
    // its eight hex digits.
    EXPECT_TRUE(key.WriteDword("Units", 0xFFFF8001u));
    EXPECT_TRUE(key.WriteString("User Name", text));
    EXPECT_TRUE(key.WriteBinary("Font", font));
    EXPECT_TRUE(key.WriteBinary("Empty", QByteArray()));
    // The raw file is read next, so the values must have reached the disk by then.
    EXPECT_TRUE(key.Flush());
  }
  QFile file(UserTreeFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Units=dword:ffff8001"));
  // A fresh parse of the file (a copy, so no cached state is shared) gives
  // back the stored forms exactly, whatever the text holds.
  const QString copy = UserTreeFile() + ".copy";
  // QFile::copy refuses to overwrite, so a copy left behind by an aborted run would make the next
  // step fail.
  QFile::remove(copy);
  ASSERT_TRUE(QFile::copy(UserTreeFile(), copy));
  {
    QSettings parsed(copy, QSettings::IniFormat);
    parsed.beginGroup("Software/Kelmont/Vorrel/Vorrel 7.10/Preferences/General");
    // An ini value carries no kind of its own, so a prefix in the text holds it: sz: for strings,
    // hex: for bytes, dword: for numbers.
    EXPECT_EQ(parsed.value("User Name").toString(), "sz:" + text);
    EXPECT_EQ(parsed.value("Font").toString(), "hex:" + font.toHex());
  }
  QFile::remove(copy);

  RegistryKey key;
  ASSERT_TRUE(key.Open(kPrefs + "General"));
  quint32 units = 0;
  EXPECT_TRUE(key.ReadDword("Units", units));
  EXPECT_EQ(units, 0xFFFF8001u);
  QByteArray raw;
  RegistryValueType type = RegistryValueType::None;
  ASSERT_TRUE(key.QueryValue("User Name", type, raw));
  EXPECT_EQ(type, RegistryValueType::String);
  // The raw form is UTF-16 with its terminator. The text has 23 units, so (23 + 1) * 2 gives 48
  // bytes.
  EXPECT_EQ(raw.size(), (text.size() + 1) * 2);
  EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), text.size()), text);
  QString read;
  EXPECT_TRUE(key.ReadString("User Name", read));
  // ReadString strips the outer spaces, while QueryValue above returned them.
  EXPECT_EQ(read, text.trimmed());
  QByteArray readFont;
  EXPECT_TRUE(key.ReadBinary("Font", readFont));
  EXPECT_EQ(readFont, font);
  char buffer[92] = {};
  EXPECT_TRUE(key.ReadBinary("Font", buffer, sizeof buffer));
  EXPECT_EQ(QByteArray(buffer, sizeof buffer), font);
  // readFont still holds the 92 font bytes here, so this also shows that reading an empty value
  // clears the output.
  EXPECT_TRUE(key.ReadBinary("Empty", readFont));
  EXPECT_TRUE(readFont.isEmpty());
  qint64 size = 0;
  EXPECT_TRUE(key.QueryValueInfo("Units", type, size));
  EXPECT_EQ(type, RegistryValueType::Dword);
  // The size is that of the number, not of its longer text form in the file.
  EXPECT_EQ(size, 4);
}

TEST_F(RegistryKeyTest, MapsBackslashPathsToNestedKeysWithoutRegardToCase) {
  {
    RegistryKey ftp;
    ASSERT_TRUE(ftp.Create(kPrefs + "FTP Settings"));
    ftp.WriteString("Server", "example.org");
    RegistryKey analysis;
    ASSERT_TRUE(analysis.Create(kPrefs + "Analysis\\Settings\\Simulation Settings"));
    analysis.WriteDword("Number of Runs", 12);
  }
  RegistryKey prefs;
  ASSERT_TRUE(prefs.Open("software\\KELMONT\\vorrel\\VORREL 7.10\\preferences"));
  // Lists direct children only, in the spelling they were created with and in name order, although
  // FTP Settings was created first.
  EXPECT_EQ(prefs.EnumSubKeys(), QStringList({"Analysis", "FTP Settings"}));

  RegistryKey runs;
  ASSERT_TRUE(runs.Create(kPrefs + "analysis\\settings\\simulation settings"));
  quint32 n = 0;
  EXPECT_TRUE(runs.ReadDword("number of runs", n));
  EXPECT_EQ(n, 12u);
  // Writing through another spelling replaces the value rather than adding one.
  EXPECT_TRUE(runs.WriteDword("NUMBER OF RUNS", 13));
  // The name keeps the spelling of the first write.
  EXPECT_EQ(runs.EnumValues(), QStringList({"Number of Runs"}));

  RegistryKey missing;
  EXPECT_FALSE(missing.Open(kPrefs + "No Such Key"));
  EXPECT_FALSE(missing.IsOpen());
  // A slash separates groups in QSettings, so a name holding one would turn into two nested keys;
  // Create refuses it.
  EXPECT_FALSE(missing.Create("Software\\a/b"));
}

TEST_F(RegistryKeyTest, MissingOrMistypedValuesLeaveTheDefault) {
  RegistryKey key;
  ASSERT_TRUE(key.Create(kPrefs + "Outline"));
  key.WriteString("Text", "12");
  key.WriteDword("Number", 7);
  key.WriteBinary("Bytes", QByteArray("abc"));

  quint32 dword = 99;
  EXPECT_FALSE(key.ReadDword("Missing", dword));
  // The stored kind decides, not the look of the text: the string "12" is not converted to a
  // number.
  EXPECT_FALSE(key.ReadDword("Text", dword));
  EXPECT_FALSE(key.ReadDword("Bytes", dword));
  EXPECT_EQ(dword, 99u);

  char buffer[4] = {'w', 'x', 'y', 'z'};
  EXPECT_FALSE(key.ReadBinary("Number", buffer, sizeof buffer));
  EXPECT_FALSE(key.ReadBinary("Bytes", buffer, 2));  // longer than the room given
  EXPECT_EQ(QByteArray(buffer, 4), QByteArray("wxyz"));
  EXPECT_TRUE(key.ReadBinary("Bytes", buffer, sizeof buffer));
  EXPECT_EQ(QByteArray(buffer, 4), QByteArray("abcz"));  // nothing past the stored bytes

  QString text = "default";
  EXPECT_FALSE(key.ReadString("Missing", text));
  // Unlike ReadDword and ReadBinary, a failed ReadString empties its output, so a default must be
  // applied after the call and not before it.
  EXPECT_TRUE(text.isEmpty());
  EXPECT_TRUE(key.ReadString("Text", text));
  EXPECT_EQ(text, "12");

  RegistryKey closed;
  EXPECT_FALSE(closed.ReadDword("Number", dword));
  EXPECT_FALSE(closed.WriteDword("Number", 1));
  EXPECT_FALSE(closed.Flush());
  EXPECT_FALSE(key.WriteDword(QString(), 1));
  EXPECT_FALSE(key.WriteDword("a/b", 1));
}

TEST_F(RegistryKeyTest, ReadsHandEditedValuesWithoutAKindAsStrings) {
  {
    QSettings ini(UserTreeFile(), QSettings::IniFormat);
    ini.setValue("Hand/Plain", "42");
    // The prefixes are known but what follows is not valid hex, so these entries count as strings,
    // like the one without a prefix.
    ini.setValue("Hand/BadNumber", "dword:zz");
    ini.setValue("Hand/BadHex", "hex:0g");
    ini.sync();
  }
  RegistryKey key;
  ASSERT_TRUE(key.Open("Hand"));
  quint32 dword = 5;
  QByteArray bytes;
  QString text;
  EXPECT_FALSE(key.ReadDword("Plain", dword));
  EXPECT_FALSE(key.ReadDword("BadNumber", dword));
  EXPECT_FALSE(key.ReadBinary("BadHex", bytes));
  EXPECT_EQ(dword, 5u);
  EXPECT_TRUE(key.ReadString("BadNumber", text));
  // The text comes back whole, with the prefix that failed to parse.
  EXPECT_EQ(text, "dword:zz");
}

TEST_F(RegistryKeyTest, SetValueTakesTheQueryValueForm) {
  RegistryKey key;
  ASSERT_TRUE(key.Create(kPrefs + "Defaults"));
  // Raw numbers are little-endian: 0b 00 00 00 is 11. The next call passes two bytes instead of
  // four and is refused.
  EXPECT_TRUE(key.SetValue("Version", RegistryValueType::Dword, QByteArray::fromHex("0b000000")));
  EXPECT_FALSE(key.SetValue("Short", RegistryValueType::Dword, QByteArray::fromHex("0b00")));
  // The bytes spell "Hi" in UTF-16, followed by the two-byte terminator.
  EXPECT_TRUE(key.SetValue("Name", RegistryValueType::String, QByteArray::fromHex("48006900" "0000")));
  EXPECT_FALSE(key.SetValue("Other", RegistryValueType::None, QByteArray("x")));

  quint32 version = 0;
  EXPECT_TRUE(key.ReadDword("Version", version));
  EXPECT_EQ(version, 11u);
  RegistryValueType type;
  QByteArray raw;
  ASSERT_TRUE(key.QueryValue("Name", type, raw));
  EXPECT_EQ(raw, QByteArray::fromHex("48006900" "0000"));
  // The two refused calls left no value behind.
  EXPECT_EQ(key.EnumValues(), QStringList({"Name", "Version"}));
}

TEST_F(RegistryKeyTest, DeletesValuesAndWholeSubKeys) {
  {
    RegistryKey deep;
    ASSERT_TRUE(deep.Create(kPrefs + "Analysis\\Settings\\Analysis Settings"));
    deep.WriteDword("All Layers", 1);
  }
  RegistryKey prefs;
  ASSERT_TRUE(prefs.Create(kPrefs));
  prefs.WriteDword("AppFrameState", 1);
  prefs.WriteDword("DocFrameState", 2);

  EXPECT_TRUE(prefs.DeleteValue("appframestate"));
  // The result tells whether something was deleted, so a second deletion fails, even under the
  // original spelling.
  EXPECT_FALSE(prefs.DeleteValue("AppFrameState"));
  EXPECT_EQ(prefs.EnumValues(), QStringList({"DocFrameState"}));

  // Deletes the key with everything below it, in whatever case its name is given.
  EXPECT_TRUE(prefs.DeleteSubKey("ANALYSIS"));
  EXPECT_FALSE(prefs.DeleteSubKey("Analysis"));
  EXPECT_TRUE(prefs.EnumSubKeys().isEmpty());
  RegistryKey gone;
  EXPECT_FALSE(gone.Open(kPrefs + "Analysis\\Settings"));
}
