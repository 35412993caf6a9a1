// The font command and its record: a cancelled dialog, the chosen font applied, written and read
// at the next start, and record files of every length and field.
#include "WindowCommandsFixture.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class FontAnswer : public DialogProvider {
  public:
    std::optional<QFont> answer;
    std::optional<QFont> offered;
    std::optional<QFont> GetFont(const QFont& initial) override {
        offered = initial;
        return answer;
    }
};

TEST_F(WindowCommandsTest, CancelledFontDialogChangesNothing) {
    FontAnswer dialogs;
    SetDialogProvider(&dialogs);
    const QFont before = Form1->Memo1->font();
    Form1->changefont1->trigger();
    ASSERT_TRUE(dialogs.offered);
    EXPECT_EQ(*dialogs.offered, before);  // the dialog opens on the font in use
    EXPECT_EQ(Form1->Memo1->font(), before);
    EXPECT_FALSE(QFile::exists(FontFile()));
}

TEST_F(WindowCommandsTest, ChosenFontIsAppliedWrittenAndReadAtTheNextStart) {
    FontAnswer dialogs;
    QFont chosen(QStringLiteral("DejaVu Sans Mono"));
    chosen.setPixelSize(25);
    chosen.setBold(true);
    dialogs.answer = chosen;
    SetDialogProvider(&dialogs);
    // A record read at start-up: its character set and reserved bytes go back out unchanged.
    FontSettings.fill(0);
    FontSettings[209] = 0x5A;
    FontSettings[212] = 39;
    const QFont edit2Before = searchform->Edit2->font();

    Form1->changefont1Click();
    EXPECT_EQ(Form1->Memo1->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(Form1->Memo1->font().pixelSize(), 25);
    EXPECT_EQ(searchform->Edit1->font(), Form1->Memo1->font());
    EXPECT_EQ(searchform->Edit2->font(), edit2Before);

    const QByteArray bytes = ReadBytes(FontFile());
    ASSERT_EQ(bytes.size(), 216);
    const FontRecord record = *FontRecordFromFile(std::string_view(bytes.constData(), 216));
    const FontFields fields = LoadFontFields(record);
    EXPECT_EQ(fields.colour, 0);
    EXPECT_EQ(fields.height, 25);
    EXPECT_EQ(fields.name, "DejaVu Sans Mono");
    EXPECT_EQ(fields.pitch, kPitchFixed);
    EXPECT_EQ(fields.characterSet, 39);
    EXPECT_EQ(record[209], 0x5A);
    EXPECT_EQ(record, FontSettings);

    // The next start: a new main window reads the record in its creation handler.
    ResetAppState();
    TForm1 next;
    ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
    next.FormCreate();
    const QFont font = next.Memo1->font();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(font.pixelSize(), 25);
    EXPECT_TRUE(font.fixedPitch());
    EXPECT_FALSE(font.bold()) << "the record has no style: bold lasts one run";
    EXPECT_EQ(FontSettings, record);
}

TEST_F(WindowCommandsTest, FontRecordFilesOfEveryLengthAndField) {
    FontRecord record{};
    FontFields fields;
    fields.colour = 0x0000FF;  // red
    fields.height = -30;       // taken as its absolute value
    fields.name = "DejaVu Serif";
    fields.pitch = kPitchVariable;
    fields.characterSet = 19;
    StoreFontFields(record, fields);
    const QByteArray whole(reinterpret_cast<const char*>(record.data()), 216);

    struct Case {
        qsizetype size;
        bool used;
    };
    for (const Case& c : {Case{0, false}, Case{215, false}, Case{216, true}, Case{217, true}}) {
        SCOPED_TRACE(c.size);
        ResetAppState();
        TForm1 form;
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        WriteBytes(FontFile(), (whole + QByteArray(1, '\x7F')).left(c.size));
        const QFont designed = form.Memo1->font();
        form.LoadFontSettings();
        const QFont font = form.Memo1->font();
        if (!c.used) {
            EXPECT_EQ(font, designed);
            EXPECT_EQ(FontSettings, FontRecord{});
            continue;
        }
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(font.pixelSize(), 30);
        EXPECT_FALSE(font.fixedPitch());
        EXPECT_EQ(form.Memo1->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(FontSettings, record);
    }

    // Heights the font cannot take keep the size it has; black keeps the theme's text colour.
    for (const std::int32_t height : {0, 1000000, -2147483647 - 1}) {
        SCOPED_TRACE(height);
        TForm1 form;
        const QColor text = form.Memo1->palette().color(QPalette::Text);
        fields.height = height;
        fields.colour = 0;
        StoreFontFields(FontSettings, fields);
        form.ApplyFontSettings();
        EXPECT_EQ(form.Memo1->font().pixelSize(), 21);
        EXPECT_EQ(form.Memo1->palette().color(QPalette::Text), text);
    }
}

}  // namespace
}  // namespace quenra
