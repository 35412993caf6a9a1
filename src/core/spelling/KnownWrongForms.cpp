#include "spelling/KnownWrongForms.h"

namespace quenra {

namespace {

// Compiled by the project from the words the Royal Institute's dictionary (พจนานุกรม
// ฉบับราชบัณฑิตยสถาน) and its rules for writing loanwords spell otherwise than people often
// do.  Each right form is the dictionary's; each wrong form is one that is seen in real text.
// A wrong form must not occur inside a correctly written word.
constexpr WrongForm kForms[] = {
    {u"กระเพรา", u"กะเพรา"},
    {u"กระทันหัน", u"กะทันหัน"},
    {u"อนุญาติ", u"อนุญาต"},
    {u"สังเกตุ", u"สังเกต"},
    {u"โอกาศ", u"โอกาส"},
    {u"ศรีษะ", u"ศีรษะ"},
    {u"ลายเซ็นต์", u"ลายเซ็น"},
    {u"อินเตอร์เน็ต", u"อินเทอร์เน็ต"},
    {u"ปรากฎ", u"ปรากฏ"},
    {u"ผาสุข", u"ผาสุก"},
    {u"ทะเลสาป", u"ทะเลสาบ"},
    {u"คลีนิก", u"คลินิก"},
    {u"ไอศครีม", u"ไอศกรีม"},
    {u"เสริ์ฟ", u"เสิร์ฟ"},
    {u"โน๊ต", u"โน้ต"},
    {u"ซีรี่ส์", u"ซีรีส์"},
    {u"บิณฑบาตร", u"บิณฑบาต"},
    {u"จราจล", u"จลาจล"},
    {u"พิศดาร", u"พิสดาร"},
    {u"ลำใย", u"ลำไย"},
    {u"สัญลักษ์", u"สัญลักษณ์"},
    {u"คุ้กกี้", u"คุกกี้"},
    {u"ฟังก์ชั่น", u"ฟังก์ชัน"},
    {u"เวอร์ชั่น", u"เวอร์ชัน"},
    {u"แอพพลิเคชั่น", u"แอปพลิเคชัน"},
    {u"ออฟฟิต", u"ออฟฟิศ"},
    {u"อีเมล์", u"อีเมล"},
};

}  // namespace

std::span<const WrongForm> KnownWrongForms() { return kForms; }

}  // namespace quenra
