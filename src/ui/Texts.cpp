#include "ui/Texts.h"

#include <algorithm>
#include <iterator>

#include "platform/Settings.h"

namespace ui {
namespace {

struct Entry {
  std::string_view en, fa;
};

// The Persian column of the app's own texts, keyed by the English text (which is the English
// column). Sorted by key, so lookups can halve; a test checks the order.
constexpr Entry kTexts[] = {
    {"+ cash", "+ پول"},
    {"1 diamond", "۱ الماس"},
    {"2 gold", "۲ سکه"},
    {"A new version is needed.", "نسخهٔ تازه‌ای لازم است."},
    {"A new version of Corvex is needed.", "نسخهٔ تازهٔ کورکس لازم است."},
    {"A win leaves you", "با برد به دست می‌آورید"},
    {"An advertisement is ready", "تبلیغ آماده است"},
    {"Back", "بازگشت"},
    {"Best", "بهترین"},
    {"Buy", "خرید"},
    {"Buy gold", "خرید سکه"},
    {"Cash", "پول"},
    {"Cash out", "برداشت"},
    {"Change", "تغییر"},
    {"Change password", "تغییر رمز"},
    {"Close", "بستن"},
    {"Code from the text message", "کد پیامک"},
    {"Connecting…", "در حال اتصال…"},
    {"Connection checked: you can pay.",
     "اتصال بررسی شد: می‌توانید پرداخت کنید."},
    {"Continue?", "ادامه می‌دهید؟"},
    {"Copy code", "کپی کد"},
    {"Corvex cannot start", "کورکس اجرا نمی‌شود"},
    {"Current password", "رمز فعلی"},
    {"Daily spin", "گردونهٔ روزانه"},
    {"Diamonds", "الماس"},
    {"Download", "دریافت"},
    {"Dunk", "دانک"},
    {"Eitaa channel", "کانال ایتا"},
    {"English", "English"},
    {"Follow us", "ما را دنبال کنید"},
    {"Forget me", "فراموشم کن"},
    {"Forgotten password", "فراموشی رمز"},
    {"Free dunk", "دانک رایگان"},
    {"Free stack", "استک رایگان"},
    {"Free tower", "برج رایگان"},
    {"Game history", "تاریخچهٔ بازی"},
    {"Game over", "بازی تمام شد"},
    {"Game row", "ردیف بازی"},
    {"Games", "بازی‌ها"},
    {"Gold", "سکه"},
    {"Gold lost", "سکهٔ باخته"},
    {"Gold won", "سکهٔ برده"},
    {"Help", "راهنما"},
    {"I have an account", "حساب دارم"},
    {"Instagram", "اینستاگرام"},
    {"Invitation text", "متن دعوت"},
    {"Invite a friend", "دعوت از دوست"},
    {"Invite code (optional)", "کد دعوت (اختیاری)"},
    {"Invite friends", "دعوت از دوستان"},
    {"Keep playing", "ادامهٔ بازی"},
    {"King dunk", "دانک شاه"},
    {"King dunk for advertisements", "دانک شاه با تماشای تبلیغ"},
    {"Language", "زبان"},
    {"Last game", "آخرین بازی"},
    {"Leaders", "برترین‌ها"},
    {"Leave", "ترک بازی"},
    {"Loading an advertisement…", "در حال بارگیری تبلیغ…"},
    {"Loading the board...", "در حال بارگیری جدول…"},
    {"Log in", "ورود"},
    {"Log out", "خروج از حساب"},
    {"Login failed. Check the mobile number and the password.",
     "ورود ناموفق بود. شمارهٔ موبایل و رمز را بررسی کنید."},
    {"Lost", "باخته"},
    {"Mobile number", "شمارهٔ موبایل"},
    {"Mobile number (11 digits)", "شمارهٔ موبایل (۱۱ رقم)"},
    {"Music", "موسیقی"},
    {"Name", "نام"},
    {"New account", "حساب تازه"},
    {"New password", "رمز تازه"},
    {"New password again", "تکرار رمز تازه"},
    {"No advertisement available", "تبلیغی در دسترس نیست"},
    {"No prize this time. Try again tomorrow.",
     "این بار جایزه‌ای نبود. فردا دوباره امتحان کنید."},
    {"No thanks", "نه، ممنون"},
    {"Not enough gold to play again.", "سکهٔ کافی برای بازی دوباره ندارید."},
    {"OK", "باشه"},
    {"Password", "رمز"},
    {"Password (6 characters or more)", "رمز (۶ نویسه یا بیشتر)"},
    {"Password again", "تکرار رمز"},
    {"Persian", "فارسی"},
    {"Pick a stake, then a game.", "مبلغ را انتخاب کنید، سپس بازی را."},
    {"Play", "بازی"},
    {"Play again", "بازی دوباره"},
    {"Play the tower for one diamond: a fixed prize, no stake.",
     "برج را با یک الماس بازی کنید: جایزهٔ ثابت، بدون شرط."},
    {"Played", "بازی‌شده"},
    {"Please wait…", "لطفاً صبر کنید…"},
    {"Prize", "جایزه"},
    {"Purchases", "خریدها"},
    {"Quit", "خروج"},
    {"Read", "خواندن"},
    {"Read again", "خواندن دوباره"},
    {"Register", "ثبت‌نام"},
    {"Required", "لازم"},
    {"STACK", "استک"},
    {"Send me a code", "کد را بفرست"},
    {"Set new password", "ثبت رمز تازه"},
    {"Settings", "تنظیمات"},
    {"Skins", "پوسته‌ها"},
    {"Spin", "بچرخان"},
    {"Stack", "استک"},
    {"Stake 500: the highest target", "مبلغ ۵۰۰: بالاترین هدف"},
    {"Stakes 10 to 50: reach the target once", "مبلغ ۱۰ تا ۵۰: یک بار به هدف برسید"},
    {"Stakes 100 and 200: a higher target", "مبلغ ۱۰۰ و ۲۰۰: هدفی بالاتر"},
    {"Support on Eitaa", "پشتیبانی در ایتا"},
    {"Support on Telegram", "پشتیبانی در تلگرام"},
    {"Tap to play", "برای بازی بزنید"},
    {"Telegram channel", "کانال تلگرام"},
    {"The mobile number must be 11 digits.", "شمارهٔ موبایل باید ۱۱ رقم باشد."},
    {"The password could not be changed.", "رمز تغییر نکرد."},
    {"The password must have at least 6 characters.",
     "رمز دست‌کم ۶ نویسه باشد."},
    {"The server is busy.", "سرور شلوغ است."},
    {"The server is busy. Please try again later.", "سرور شلوغ است. کمی بعد دوباره تلاش کنید."},
    {"The tower moved", "برج تکان خورد"},
    {"The two new passwords differ.", "دو رمز تازه یکی نیستند."},
    {"The two passwords differ.", "دو رمز یکی نیستند."},
    {"This account has been blocked.", "این حساب مسدود شده است."},
    {"This mobile number already has an account.", "این شمارهٔ موبایل حساب دارد."},
    {"This user name is taken.", "این نام کاربری گرفته شده است."},
    {"Today's best", "برترین‌های امروز"},
    {"Today's spin is used. Come back tomorrow for another.",
     "چرخش امروز انجام شده. فردا دوباره بیایید."},
    {"Total", "جمع"},
    {"Tower", "برج"},
    {"Tower built!", "برج ساخته شد!"},
    {"Try again", "تلاش دوباره"},
    {"Update", "به‌روزرسانی"},
    {"Update page", "صفحهٔ به‌روزرسانی"},
    {"User name", "نام کاربری"},
    {"Watch ad", "تماشای تبلیغ"},
    {"Watch ads", "تماشای تبلیغ"},
    {"Watch an advertisement", "یک تبلیغ ببینید"},
    {"Watched", "دیده‌شده"},
    {"Won", "برده"},
    {"Write", "نوشتن"},
    {"You do not have enough gold for this game.", "سکهٔ کافی برای این بازی ندارید."},
    {"You lost", "باختید"},
    {"You need a diamond for this game.", "برای این بازی یک الماس لازم است."},
    {"You won", "بردید"},
    {"You won 1000 gold", "۱۰۰۰ سکه بردید"},
    {"You won a prize!", "جایزه بردید!"},
    {"You won!", "بردید!"},
    {"Your account was made but its set-up did not finish. Please log in.",
     "حساب شما ساخته شد ولی راه‌اندازی‌اش تمام نشد. "
     "لطفاً "
     "وارد "
     "شوید."},
    {"Your invite code:", "کد دعوت شما:"},
    {"Your password was changed.", "رمز شما تغییر کرد."},
    {"Your stake", "مبلغ شما"},
};

}  // namespace

Language CurrentLanguage() {
  return platform::AppSettings().Get("language") == "en" ? Language::English : Language::Persian;
}

std::string Say(std::string_view key) {
  auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), key,
                             [](const Entry& e, std::string_view k) { return e.en < k; });
  if (CurrentLanguage() == Language::English || it == std::end(kTexts) || it->en != key)
    return std::string(key);
  return std::string(it->fa);
}

}  // namespace ui

namespace ui {
bool TableIsSorted() {
  return std::is_sorted(std::begin(kTexts), std::end(kTexts),
                        [](const Entry& a, const Entry& b) { return a.en < b.en; });
}
}  // namespace ui
