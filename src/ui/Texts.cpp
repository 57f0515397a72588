/*
 * Translates the app's own texts into Persian and keeps the player's choice of language. The
 * English wording is itself the key: Say searches a sorted constant table and gives back the key
 * or its Persian text, so a wording without an entry still shows, in English. The language in
 * force lives in the app settings and is read at each lookup. ChooseLanguage writes it there and
 * to the preferences; ApplyChosenLanguage copies the saved choice back and affects only lookups
 * made after it. TableIsSorted checks the order that the search relies on.
 */
#include "ui/Texts.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/PreferencesStore.h"
#include "platform/Settings.h"

namespace ui {
namespace {

// One row of the table. The views point at string literals, which last as long as the program, so
// a row owns no memory and the table can be constexpr.
struct Entry {
  // A wording changed here must change in the same way where it is passed to Say, or the lookup
  // misses and the English text appears in the Persian interface. A key with "{}" needs "{}" in
  // its Persian text too, because the value is put in after translation.
  std::string_view en, fa;
};

// The Persian column of the app's own texts, keyed by the English text (which is the English
// column). Sorted by key, so lookups can halve; a test checks the order.
constexpr Entry kTexts[] = {
    {"+ cash", "+ پول"},
    {"1 diamond", "۱ الماس"},
    {"10 gold", "۱۰ سکه"},
    {"100 gold", "۱۰۰ سکه"},
    {"100 gold + 1 diamond", "۱۰۰ سکه + ۱ الماس"},
    {"2 gold", "۲ سکه"},
    {"20 gold", "۲۰ سکه"},
    {"200 gold", "۲۰۰ سکه"},
    {"200 gold + 2 diamonds", "۲۰۰ سکه + ۲ الماس"},
    {"50 gold", "۵۰ سکه"},
    {"500 gold", "۵۰۰ سکه"},
    {"500 gold + 5 diamonds", "۵۰۰ سکه + ۵ الماس"},
    {"A change kept on this phone was dropped: the account was signed in on another device.",
     "تغییری که روی این گوشی مانده بود کنار گذاشته شد: با این حساب روی دستگاه دیگری وارد "
     "شده‌اند."},
    {"A free game: no gold at stake.", "بازی رایگان: سکه‌ای در میان نیست."},
    {"A match result kept on this phone was not accepted by the server.",
     "سرور نتیجهٔ بازی‌ای را که روی این گوشی مانده بود "
     "نپذیرفت."},
    {"A new version is needed.", "نسخهٔ تازه‌ای لازم است."},
    {"A new version of Corvex is needed.", "نسخهٔ تازهٔ کورکس لازم است."},
    {"A win leaves you", "با برد به دست می‌آورید"},
    {"Advertisements", "تبلیغ‌ها"},
    {"All requests", "همهٔ درخواست‌ها"},
    {"An advertisement is ready", "تبلیغ آماده است"},
    {"BUY FOR {}", "خرید با {} ستاره"},
    {"Back", "بازگشت"},
    {"Balls and courts", "توپ‌ها و زمین‌ها"},
    {"Best", "بهترین"},
    {"Bought at", "زمان خرید"},
    {"Buy", "خرید"},
    {"Buy gold", "خرید سکه"},
    {"Cannot reach the server. Check the connection.", "سرور در دسترس نیست. اتصال را بررسی کنید."},
    {"Card holder's name", "نام دارندهٔ کارت"},
    {"Card number (16 digits)", "شمارهٔ کارت (۱۶ رقم)"},
    {"Cash", "پول"},
    {"Cash out", "برداشت"},
    {"Change", "تغییر"},
    {"Change password", "تغییر رمز"},
    {"Close", "بستن"},
    {"Code from the text message", "کد پیامک"},
    {"Connecting to the server...", "در حال ارتباط با سرور..."},
    {"Connecting…", "در حال اتصال…"},
    {"Connection checked: you can pay.",
     "اتصال بررسی شد: می‌توانید پرداخت کنید."},
    {"Continue?", "ادامه می‌دهید؟"},
    {"Copy code", "کپی کد"},
    {"Corvex", "کورکس"},
    {"Corvex cannot start", "کورکس اجرا نمی‌شود"},
    {"Court", "زمین"},
    {"Cubes", "مکعب‌ها"},
    {"Current password", "رمز فعلی"},
    {"Daily spin", "گردونهٔ روزانه"},
    {"Diamonds", "الماس"},
    {"Diamonds got", "الماس‌های دریافتی"},
    {"Done! The gold is in your account.",
     "انجام شد! سکه‌ها به حسابتان اضافه شد."},
    {"Download", "دریافت"},
    {"Dunk", "دانک"},
    {"Dunk games are counted for this session only.",
     "بازی‌های دانک فقط در همین نوبت شمرده می‌شوند."},
    {"Eitaa channel", "کانال ایتا"},
    {"English", "English"},
    {"Follow us", "ما را دنبال کنید"},
    {"For 2 gold", "با ۲ سکه"},
    {"For advertisements", "با تبلیغ"},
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
    {"Gold bought", "سکهٔ خریده‌شده"},
    {"Gold lost", "سکهٔ باخته"},
    {"Gold packs", "بسته‌های سکه"},
    {"Gold won", "سکهٔ برده"},
    {"Help", "راهنما"},
    {"I have an account", "حساب دارم"},
    {"If this number has an account, a code is on its way to it by text message.",
     "اگر این شماره حسابی داشته باشد، کدی با پیامک برایش فرستاده شد."},
    {"In progress", "در حال پرداخت"},
    {"In use", "در حال استفاده"},
    {"Instagram", "اینستاگرام"},
    {"Insufficient cash!", "پول کافی نیست!"},
    {"Invitation text", "متن دعوت"},
    {"Invite a friend", "دعوت از دوست"},
    {"Invite code (optional)", "کد دعوت (اختیاری)"},
    {"Invite friends", "دعوت از دوستان"},
    {"Keep playing", "ادامهٔ بازی"},
    {"Keep this screen open until the payment is done.",
     "تا پایان پرداخت، این صفحه را باز نگه دارید."},
    {"King", "شاه"},
    {"King dunk", "دانک شاه"},
    {"King dunk for advertisements", "دانک شاه با تماشای تبلیغ"},
    {"Language", "زبان"},
    {"Last game", "آخرین بازی"},
    {"Last pack", "آخرین بسته"},
    {"Last paid", "آخرین پرداخت"},
    {"Last request at", "زمان آخرین درخواست"},
    {"Leaders", "برترین‌ها"},
    {"Leave", "ترک بازی"},
    {"Leave the match? Its stake of {} gold is lost.",
     "از بازی بیرون می‌روید؟ مبلغ {} سکه‌ای که "
     "گذاشته‌اید "
     "از "
     "دست "
     "می‌رود."},
    {"Loading an advertisement…", "در حال بارگیری تبلیغ…"},
    {"Loading the board...", "در حال بارگیری جدول…"},
    {"Loading...", "در حال بارگیری…"},
    {"Log in", "ورود"},
    {"Log out", "خروج از حساب"},
    {"Login failed. Check the mobile number and the password.",
     "ورود ناموفق بود. شمارهٔ موبایل و رمز را بررسی کنید."},
    {"Lost", "باخته"},
    {"Mobile number", "شمارهٔ موبایل"},
    {"Mobile number (11 digits)", "شمارهٔ موبایل (۱۱ رقم)"},
    {"Money value", "ارزش پولی"},
    {"Music", "موسیقی"},
    {"Name", "نام"},
    {"New account", "حساب تازه"},
    {"New password", "رمز تازه"},
    {"New password again", "تکرار رمز تازه"},
    {"Next spin in {}", "چرخش بعدی {} دیگر"},
    {"No advertisement available", "تبلیغی در دسترس نیست"},
    {"No game yet", "هنوز بازی‌ای نیست"},
    {"No internet connection", "اتصال اینترنت برقرار نیست"},
    {"No prize this time. Try again tomorrow.",
     "این بار جایزه‌ای نبود. فردا دوباره امتحان کنید."},
    {"No thanks", "نه، ممنون"},
    {"Not enough gold to play again.", "سکهٔ کافی برای بازی دوباره ندارید."},
    {"Not enough stars yet. Stars are in the baskets of the dunk game.",
     "هنوز ستارهٔ کافی ندارید. ستاره‌ها را از سبدهای "
     "بازی "
     "دانک "
     "جمع "
     "کنید."},
    {"Not finished", "ناتمام"},
    {"OK", "باشه"},
    {"Open the checkout again", "باز کردن دوبارهٔ صفحهٔ پرداخت"},
    {"Packs bought", "بسته‌های خریده‌شده"},
    {"Password", "رمز"},
    {"Password (6 characters or more)", "رمز (۶ نویسه یا بیشتر)"},
    {"Password again", "تکرار رمز"},
    {"Payment Started", "پرداخت آغاز شد"},
    {"Payment received. Your gold is on its way...",
     "پرداخت انجام شد. سکه‌هایتان در راه است…"},
    {"Payouts (money value)", "برداشت‌ها (ارزش پولی)"},
    {"Persian", "فارسی"},
    {"Pick a stake, then a game.", "مبلغ را انتخاب کنید، سپس بازی را."},
    {"Play", "بازی"},
    {"Play Corvex with me! Register with my invite code and win gold in three skill games.",
     "با من کورکس بازی کن! با کد دعوت من ثبت‌نام کن و در "
     "سه "
     "بازی "
     "مهارتی "
     "سکه "
     "ببر."},
    {"Play again", "بازی دوباره"},
    {"Play the tower for one diamond: a fixed prize, no stake.",
     "برج را با یک الماس بازی کنید: جایزهٔ ثابت، بدون شرط."},
    {"Played", "بازی‌شده"},
    {"Plays left", "بازی مانده"},
    {"Please wait…", "لطفاً صبر کنید…"},
    {"Press on the ball, drag back and let go to throw.",
     "روی توپ بزنید، به عقب بکشید و رها کنید تا پرتاب شود."},
    {"Prices are shown at the shop's checkout.",
     "قیمت‌ها در صفحهٔ پرداخت فروشگاه نشان داده "
     "می‌شوند."},
    {"Prize", "جایزه"},
    {"Purchases", "خریدها"},
    {"Purchases and payouts", "خریدها و برداشت‌ها"},
    {"Quit", "خروج"},
    {"Rank", "رتبه"},
    {"Read", "خواندن"},
    {"Read again", "خواندن دوباره"},
    {"Register", "ثبت‌نام"},
    {"Request payout", "درخواست برداشت"},
    {"Requests under 10 gold take longer to pay.",
     "درخواست‌های کمتر از ۱۰ سکه دیرتر پرداخت می‌شوند."},
    {"Required", "لازم"},
    {"STACK", "استک"},
    {"Score", "امتیاز"},
    {"Send me a code", "کد را بفرست"},
    {"Set new password", "ثبت رمز تازه"},
    {"Settings", "تنظیمات"},
    {"Skins", "پوسته‌ها"},
    {"Spin", "بچرخان"},
    {"Stack", "استک"},
    {"Stake", "مبلغ"},
    {"Stake 500: the highest target", "مبلغ ۵۰۰: بالاترین هدف"},
    {"Stake {} gold", "مبلغ {} سکه"},
    {"Stakes 10 to 50: reach the target once", "مبلغ ۱۰ تا ۵۰: یک بار به هدف برسید"},
    {"Stakes 100 and 200: a higher target", "مبلغ ۱۰۰ و ۲۰۰: هدفی بالاتر"},
    {"Stars", "ستاره‌ها"},
    {"Start Payment Process", "شروع فرایند پرداخت"},
    {"Support on Eitaa", "پشتیبانی در ایتا"},
    {"Support on Telegram", "پشتیبانی در تلگرام"},
    {"Tap to drop the cube onto the tower.", "بزنید تا مکعب روی برج بیفتد."},
    {"Tap to play", "برای بازی بزنید"},
    {"Tap to stop the slab over the stack.", "بزنید تا تخته روی ستون بایستد."},
    {"Tap to stop the sliding slab over the tower. What hangs over is cut off; stop "
     "it dead centre and nothing is. Miss the tower and the game is over.",
     "بزنید تا تختهٔ لغزان روی برج بایستد. هرچه بیرون بماند بریده "
     "می‌شود؛ "
     "درست "
     "وسط "
     "بایستانید تا چیزی بریده نشود. اگر از برج بیفتد، بازی تمام است."},
    {"Target", "هدف"},
    {"Telegram channel", "کانال تلگرام"},
    {"The card number must be 16 digits.", "شمارهٔ کارت باید ۱۶ رقم باشد."},
    {"The code is wrong, has expired or was used already.",
     "کد نادرست است، گذشته یا پیش‌تر به کار رفته است."},
    {"The current password is wrong.", "رمز کنونی درست نیست."},
    {"The diamond is spent.", "الماس خرج شد."},
    {"The history could not be loaded. Try again later.",
     "تاریخچه بارگیری نشد. کمی بعد دوباره تلاش کنید."},
    {"The mobile number must be 11 digits.", "شمارهٔ موبایل باید ۱۱ رقم باشد."},
    {"The one before", "پرداخت قبلی"},
    {"The password could not be changed.", "رمز تغییر نکرد."},
    {"The password must have at least 6 characters.",
     "رمز دست‌کم ۶ نویسه باشد."},
    {"The server did not accept a change; your balances are its own.",
     "سرور تغییری را نپذیرفت؛ موجودی شما همان است که سرور دارد."},
    {"The server did not accept this match's result.", "سرور نتیجهٔ این بازی را نپذیرفت."},
    {"The server is busy.", "سرور شلوغ است."},
    {"The server is busy. Please try again later.", "سرور شلوغ است. کمی بعد دوباره تلاش کنید."},
    {"The shop did not confirm this order, so nothing was credited. If you paid, contact support "
     "with the order number shown above.",
     "فروشگاه این سفارش را تأیید نکرد، پس چیزی به حسابتان اضافه نشد. اگر پرداخت "
     "کرده‌اید، "
     "با "
     "شمارهٔ سفارشی که در بالا آمده به پشتیبانی پیام دهید."},
    {"The shop's checkout page is open in your browser. Pay there; the browser then brings you "
     "back here.",
     "صفحهٔ پرداخت فروشگاه در مرورگرتان باز شده است. پرداخت را "
     "همان‌جا "
     "انجام "
     "دهید؛ "
     "سپس "
     "مرورگر "
     "شما "
     "را به اینجا برمی‌گرداند."},
    {"The tower moved", "برج تکان خورد"},
    {"The two new passwords differ.", "دو رمز تازه یکی نیستند."},
    {"The two passwords differ.", "دو رمز یکی نیستند."},
    {"This account has been blocked.", "این حساب مسدود شده است."},
    {"This account has been signed in on another device.",
     "با این حساب روی دستگاه دیگری وارد شده‌اند."},
    {"This mobile number already has an account.", "این شمارهٔ موبایل حساب دارد."},
    {"This user name is taken.", "این نام کاربری گرفته شده است."},
    {"Today's best", "برترین‌های امروز"},
    {"Today's spin is used. Come back tomorrow for another.",
     "چرخش امروز انجام شده. فردا دوباره بیایید."},
    {"Too many wrong codes. Try again later.", "کدهای نادرست بسیار بود. بعداً دوباره بکوشید."},
    {"Total", "جمع"},
    {"Tower", "برج"},
    {"Tower built!", "برج ساخته شد!"},
    {"Try again", "تلاش دوباره"},
    {"Turn off your VPN: the shop's payment page works only from Iran.",
     "فیلترشکن را خاموش کنید: صفحهٔ پرداخت فروشگاه فقط از داخل ایران باز "
     "می‌شود."},
    {"Type a new password.", "رمز تازه‌ای بنویسید."},
    {"USE", "استفاده"},
    {"Update", "به‌روزرسانی"},
    {"Update page", "صفحهٔ به‌روزرسانی"},
    {"Used today. Next spin in {}",
     "امروز چرخانده‌اید. چرخش بعدی {} دیگر"},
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
    {"Your password was changed. Log in with the new one.",
     "رمز شما تغییر کرد. با رمز تازه وارد شوید."},
    {"Your payout request is being paid. You can ask again once it is done.",
     "درخواست برداشت شما در حال پرداخت است. پس از انجام آن "
     "می‌توانید "
     "دوباره "
     "درخواست "
     "دهید."},
    {"Your stake", "مبلغ شما"},
    {"Your stake of {} gold is lost.",
     "مبلغ {} سکه‌ای که گذاشتید از دست رفت."},
    {"buy this skin?", "این پوسته را می‌خرید؟"},
    {"cubes", "مکعب"},
    {"money units", "واحد پولی"},
    {"slabs", "تخته"},
    {"{} at", "{}، ساعت"},
    {"{} gold", "{} سکه"},
    {"{} gold, order", "{} سکه، سفارش"},
    {"{} toman", "{} تومان"},
};

}  // namespace

// Persian is the default: only the exact setting "en" gives English, and another value, "EN" or an
// empty one included, gives Persian. The setting is read afresh at each call, so a change counts
// from the next lookup on; strings fetched earlier keep their language until they are fetched
// again.
Language CurrentLanguage() {
  return platform::AppSettings().Get("language") == "en" ? Language::English : Language::Persian;
}

// Stores the choice twice: the setting switches the lookups of this run, and the preference is the
// copy that ApplyChosenLanguage can restore. With the setting alone the choice would have nothing
// to be restored from; with the preference alone the texts would not change now.
void ChooseLanguage(Language language) {
  // "en" must stay the word that CurrentLanguage compares with. "fa" works there simply by being
  // something else.
  const char* key = language == Language::English ? "en" : "fa";
  platform::AppSettings().Set("language", key);
  platform::PlayerPrefs::SetString(kLanguageKey, key);
  // Save comes after SetString so that the new value is part of what is saved.
  platform::PlayerPrefs::Save();
}

// Brings a saved choice back into the settings. It should run before the first texts are fetched,
// since strings already handed out do not follow a later change.
void ApplyChosenLanguage() {
  // The environment variable outranks the saved choice. Only its presence is tested, so one set to
  // an empty string counts as well, and its value is not read here. With no saved choice the
  // function also returns, which leaves the settings at the language they already hold instead of
  // overwriting it.
  if (std::getenv("CORVEX_LANGUAGE") || !platform::PlayerPrefs::HasKey(kLanguageKey)) return;
  // The saved word is passed on unchecked; CurrentLanguage reads anything but "en" as Persian, so
  // an unknown word still ends in a defined language.
  platform::AppSettings().Set("language", platform::PlayerPrefs::GetString(kLanguageKey));
}

// Gives the text in the current language as a string of the caller's own. A key missing from the
// table is no error: it comes back unchanged, so a name or a number passed through here is still
// shown.
std::string Say(std::string_view key) {
  // Finds the first entry whose English text is not less than the key, which need not be a match:
  // "Balls" stops at "Balls and courts". The order is by byte, so capitals come before small
  // letters ("Your stake" before "buy this skin?") and "…" sorts after plain ASCII characters. A
  // new entry has to be placed by that rule, not alphabetically as a reader would expect.
  auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), key,
                             [](const Entry& e, std::string_view k) { return e.en < k; });
  // The test for the end must come before it->en is read, as a key beyond the last entry, such as
  // "~", leaves nothing to read. The comparison after it turns away near misses: "Balls" is
  // returned as it is, not as the Persian for "Balls and courts".
  if (CurrentLanguage() == Language::English || it == std::end(kTexts) || it->en != key)
    return std::string(key);
  return std::string(it->fa);
}

// Translates first and fills in the value second, so the key must be passed with its "{}" still in
// it. "Stake {} gold" is in the table, but an already filled "Stake 50 gold" is not and would stay
// English.
std::string Say(std::string_view key, std::string_view value) {
  std::string text = Say(key);
  // Replaces the two characters of the first "{}" only. In English, "Stake {} gold" with "50" has
  // it at position 6 and becomes "Stake 50 gold"; the position is searched for in the translated
  // text because Persian word order may move it. The value goes in as given, so Latin digits stay
  // Latin in a Persian sentence. Without a "{}" the value is dropped and the text returned whole.
  if (std::size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

}  // namespace ui

namespace ui {
// Stands outside the unnamed namespace so that code elsewhere can call it, while kTexts itself
// stays private to this file. It matters because a misplaced entry fails quietly: the halving
// search can pass it by, and Say then returns the English key as if there were no translation.
bool TableIsSorted() {
  // Uses the same byte order as the search in Say, and the two must change together. Equal
  // neighbours pass as sorted, so a key entered twice is not reported; Say would use the first of
  // the two.
  return std::is_sorted(std::begin(kTexts), std::end(kTexts),
                        [](const Entry& a, const Entry& b) { return a.en < b.en; });
}
}  // namespace ui
