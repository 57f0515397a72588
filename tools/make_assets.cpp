// corvex-make-assets: draws the app's pictures (PNG) and synthesises its sounds (WAV) from the
// tables in assets/, so the window has art without any downloaded files.
// Usage: corvex-make-assets OUT_DIR pictures.txt sounds.txt
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.14159265358979f;

// Channels run from 0 to 1 and the default is fully transparent, which the shapes return outside
// their outline. Draw also uses the type as a running sum, where channels can reach 16.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// Accepts only the seven-character form and leaves out alone on failure. For example #ff8000 gives
// 1, 128/255 and 0, with alpha always 1.
bool ParseColour(const std::string& hex, Rgba& out) {
  if (hex.size() != 7 || hex[0] != '#') return false;
  unsigned v = 0;
  if (std::sscanf(hex.c_str() + 1, "%6x", &v) != 1) return false;
  out = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
  return true;
}

// A shape answers the colour at a point (pixel units, origin top-left); alpha 0 is empty.
using Shape = std::function<Rgba(float x, float y)>;

// Even-odd test: a ray runs from the point towards larger x and each edge it crosses flips the
// answer. The first comparison skips edges that don't span y, which also keeps horizontal edges,
// with their zero divisor, out of the division. Winding direction doesn't matter.
bool InPolygon(const std::vector<std::pair<float, float>>& p, float x, float y) {
  bool in = false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    if ((p[i].second > y) != (p[j].second > y) &&
        x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) +
                p[i].first)
      in = !in;
  return in;
}

// Ten corners 36 degrees apart, alternating between the tip radius and 0.45 of it. The start angle
// of -90 degrees points up because y grows downwards, so the first corner is at (cx, cy - outer).
std::vector<std::pair<float, float>> StarPoints(float cx, float cy, float outer) {
  std::vector<std::pair<float, float>> pts;
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? outer * 0.45f : outer;
    float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

// Returns the shape drawing function for a table row, or an empty function for an unknown name.
Shape MakeShape(const std::string& name, float w, float h, Rgba c1, Rgba c2) {
  // The radius stops one pixel short of the nearer edge: a 64x64 picture gets r = 31. The shapes
  // below capture by value, since they're called after this function has returned.
  const float cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
  const Rgba none{};
  if (name == "rect") {
    return [=](float x, float y) {
      const float b = 4;
      return (x < b || y < b || x > w - b || y > h - b) ? c2 : c1;
    };
  }
  if (name == "gradient") {
    return [=](float, float y) {
      float t = y / h;
      return Rgba{c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t, 1};
    };
  }
  if (name == "rounded") {
    return [=](float x, float y) {
      // Distance to a rounded box: qx and qy are zero along the straight middle parts, so only the
      // corners are measured as circles. With w = 200 and h = 96, rad is 24 and border 4; the
      // point (199, 48) has qx = 23 and d = -1, which falls in the border.
      const float rad = h / 4, border = std::max(2.0f, h / 24);
      float qx = std::max(std::abs(x - cx) - (w / 2 - rad), 0.0f);
      float qy = std::max(std::abs(y - cy) - (h / 2 - rad), 0.0f);
      float d = std::sqrt(qx * qx + qy * qy) - rad;  // < 0 inside
      if (d > 0) return none;
      return d > -border ? c2 : c1;
    };
  }
  if (name == "disc") {
    return [=](float x, float y) {
      float d = std::hypot(x - cx, y - cy);
      if (d > r) return none;
      return d > r * 0.88f ? c2 : c1;
    };
  }
  if (name == "ball") {
    return [=](float x, float y) {
      float d = std::hypot(x - cx, y - cy);
      if (d > r) return none;
      const float t = r * 0.05f;
      bool seam = d > r - t || std::abs(x - cx) < t || std::abs(y - cy) < t ||
                  std::abs(std::hypot(x - (cx - 1.1f * r), y - cy) - 0.75f * r) < t ||
                  std::abs(std::hypot(x - (cx + 1.1f * r), y - cy) - 0.75f * r) < t;
      return seam ? c2 : c1;
    };
  }
  if (name == "ring") {
    return [=](float x, float y) {
      // Scaling each axis by its own half size turns the ellipse into a unit circle. The height
      // cancels out of thick, which is always 0.24, so the band covers 0.76 to 1 of the scaled
      // radius and looks thicker along the longer axis.
      float nx = (x - cx) / (w / 2 - 1), ny = (y - cy) / (h / 2 - 1);
      float d = std::sqrt(nx * nx + ny * ny);
      float thick = 0.12f * h / (h / 2);
      if (d > 1 || d < 1 - thick) return none;
      return y > cy ? c1 : c2;  // the near half of the hoop in the main colour
    };
  }
  if (name == "star") {
    // A five-pointed star reaches r upwards but only about 0.81 r downwards; moving the centre
    // down by 0.08 r roughly evens the margins. The smaller star inside leaves the border.
    auto outer = StarPoints(cx, cy + r * 0.08f, r);
    auto inner = StarPoints(cx, cy + r * 0.08f, r * 0.8f);
    return [=](float x, float y) {
      if (!InPolygon(outer, x, y)) return none;
      return InPolygon(inner, x, y) ? c1 : c2;
    };
  }
  if (name == "coin") {  // a disc with a raised rim and an inner ring
    return [=](float x, float y) {
      float d = std::hypot(x - cx, y - cy);
      if (d > r) return none;
      if (d > r * 0.86f || (d > r * 0.62f && d < r * 0.7f)) return c2;
      return c1;
    };
  }
  if (name == "diamond") {  // a cut gem: flat table on top, point below, facet lines
    const std::vector<std::pair<float, float>> outline = {{w * 0.25f, h * 0.12f},
                                                          {w * 0.75f, h * 0.12f},
                                                          {w - 2, h * 0.38f},
                                                          {cx, h - 2},
                                                          {2, h * 0.38f}};
    return [=](float x, float y) {
      if (!InPolygon(outline, x, y)) return none;
      const float t = std::max(1.5f, w / 40);
      // One facet line runs level at 0.38 of the height, and two slanted ones cross it at the
      // centre, moving 0.4 pixels sideways per pixel of height. t is half a line's thickness,
      // measured along an axis.
      bool facet = std::abs(y - h * 0.38f) < t || std::abs((x - cx) - (y - h * 0.38f) * 0.4f) < t ||
                   std::abs((x - cx) + (y - h * 0.38f) * 0.4f) < t;
      return facet ? c2 : c1;
    };
  }
  if (name == "net") {
    return [=](float x, float y) {
      // At the bottom the inset is a fifth of the width on each side, leaving the middle 60
      // percent.
      float inset = (y / h) * w * 0.2f;  // narrower towards the bottom
      if (x < inset || x > w - inset) return none;
      const float cell = w / 8, t = 2.5f;
      // fmod keeps the sign of its first argument, so without the shift points with x < y would
      // give a negative b, pass b < t and fill solid. Adding 4 * w is exactly 32 cells, so the
      // pattern doesn't move; it suffices for heights up to four times the width.
      float a = std::fmod(x + y, cell), b = std::fmod(x - y + 4 * w, cell);
      return (a < t || b < t) ? c1 : none;
    };
  }
  if (name == "wheel") {
    // Twelve sectors in alternating colours, edges on multiples of 30 degrees, a light rim.
    return [=](float x, float y) {
      float d = std::hypot(x - cx, y - cy);
      if (d > r) return none;
      if (d > r * 0.94f) return Rgba{0.98f, 0.86f, 0.35f, 1};
      // Using cy - y makes angles grow counterclockwise from the right-hand side. An angle of 45
      // gives sector 1, hence c2. Twelve is even, so the colours still alternate where sector 11
      // meets sector 0.
      float a = std::atan2(cy - y, x - cx) * 180 / kPi;
      if (a < 0) a += 360;
      float within = std::fmod(a, 30.0f);
      if (d > r * 0.12f && (within < 0.6f || within > 29.4f)) return Rgba{1, 1, 1, 1};
      return static_cast<int>(a / 30) % 2 ? c2 : c1;
    };
  }
  if (name == "pointer") {
    // A triangle pointing down at the wheel, with a border.
    std::vector<std::pair<float, float>> outer = {{0, 0}, {w, 0}, {cx, h}};
    std::vector<std::pair<float, float>> inner = {
        {w * 0.15f, h * 0.07f}, {w * 0.85f, h * 0.07f}, {cx, h * 0.8f}};
    return [=](float x, float y) {
      if (!InPolygon(outer, x, y)) return none;
      return InPolygon(inner, x, y) ? c1 : c2;
    };
  }
  if (name == "cross") {
    // An X in a circle: a sector that pays nothing.
    return [=](float x, float y) {
      float d = std::hypot(x - cx, y - cy);
      if (d > r) return none;
      if (d > r * 0.85f) return c2;
      // u and v are zero on the two diagonals and grow with the distance from them, so small
      // values draw the bars of the X. The limit of 0.7 r keeps the bars clear of the rim.
      float u = std::abs((x - cx) - (y - cy)), v = std::abs((x - cx) + (y - cy));
      return (u < r * 0.22f || v < r * 0.22f) && d < r * 0.7f ? c2 : c1;
    };
  }
  // An empty function tests false, which is how MakePictures notices an unknown name.
  return {};
}

// Draws a shape with 4 x 4 samples per pixel so that edges are smooth.
SDL_Surface* Draw(const Shape& shape, int w, int h) {
  // RGBA32 means the byte order R, G, B, A on any platform, which the writes to p[0] to p[3] rely
  // on. The caller frees the surface; null means it couldn't be created.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  auto* px = static_cast<std::uint8_t*>(s->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba sum;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          Rgba c = shape(static_cast<float>(x) + (sx + 0.5f) / 4,
                         static_cast<float>(y) + (sy + 0.5f) / 4);
          // Colours are weighted by alpha so that empty samples don't darken an edge. If 4 of 16
          // samples are opaque red, the sum is 4 for both r and a: the colour stays 4/4 = 255 and
          // only alpha drops to 0.25, stored as 64.
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
      std::uint8_t* p = px + y * s->pitch + x * 4;
      float a = sum.a / 16;
      auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
      };
      // A pixel with no covered sample would divide by zero, so it's written as transparent black.
      p[0] = byte(sum.a > 0 ? sum.r / sum.a : 0);
      p[1] = byte(sum.a > 0 ? sum.g / sum.a : 0);
      p[2] = byte(sum.a > 0 ? sum.b / sum.a : 0);
      p[3] = byte(a);
    }
  return s;
}

// Table rows: words of each line that is neither blank nor a comment, with its line number.
std::vector<std::pair<int, std::vector<std::string>>> ReadTable(const std::string& path, bool& ok) {
  std::vector<std::pair<int, std::vector<std::string>>> rows;
  std::ifstream in(path);
  ok = static_cast<bool>(in);
  std::string line;
  // n also counts the skipped lines, so error messages give the real position in the table.
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    // Only the first word is checked for '#', which lets colours such as #ff8000 stand later in a
    // row.
    if (!row.empty() && row[0][0] != '#') rows.push_back({n, row});
  }
  return rows;
}

// A resource path stays inside the output folder: relative, without "..".
bool SafeResourcePath(const std::string& p) {
  // Any ".." is refused, even inside a name such as a..b.
  return !p.empty() && p[0] != '/' && p.find("..") == std::string::npos;
}

// Handles rows in order and stops at the first bad one; pictures already written stay on disk.
bool MakePictures(const fs::path& out, const std::string& table) {
  bool ok = true;
  auto rows = ReadTable(table, ok);
  if (!ok) {
    std::cerr << "corvex-make-assets: cannot read " << table << "\n";
    return false;
  }
  for (auto& [line, row] : rows) {
    int w = 0, h = 0;
    Rgba c1, c2;
    Shape shape;
    // The word count comes first because && stops there, before row[2] to row[4] are read. Any
    // failed check leaves shape empty, so bad fields and unknown names share the one message
    // below.
    if (row.size() == 5 && SafeResourcePath(row[0]) &&
        std::sscanf(row[2].c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 4096 &&
        h <= 4096 && ParseColour(row[3], c1) && ParseColour(row[4], c2))
      shape = MakeShape(row[1], static_cast<float>(w), static_cast<float>(h), c1, c2);
    if (!shape) {
      std::cerr << table << ":" << line
                << ": expected 'path shape WxH #rrggbb #rrggbb' with a known shape\n";
      return false;
    }
    fs::path file = out / (row[0] + ".png");
    fs::create_directories(file.parent_path());
    SDL_Surface* s = Draw(shape, w, h);
    // A null surface skips the save and counts as a failure; SDL_FreeSurface accepts null, so both
    // outcomes share the cleanup.
    bool saved = s && IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!saved) {
      std::cerr << "corvex-make-assets: cannot write " << file << ": " << SDL_GetError() << "\n";
      return false;
    }
  }
  return true;
}

// Writes the lowest byte first whatever the host's byte order: 44100 (0xAC44) in four bytes
// becomes 44 AC 00 00.
void PutLe(std::ofstream& f, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 255));
}

// Writes a 44-byte header, then the samples. A failed open turns the later writes into no-ops and
// shows in the returned stream state.
bool WriteWav(const fs::path& file, const std::vector<std::int16_t>& samples, int rate) {
  std::ofstream f(file, std::ios::binary);
  const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so it's the remaining 36 header bytes plus the
  // data.
  PutLe(f, 36 + data, 4);
  f.write("WAVEfmt ", 8);
  PutLe(f, 16, 4);
  PutLe(f, 1, 2);  // PCM
  PutLe(f, 1, 2);  // mono
  PutLe(f, static_cast<std::uint32_t>(rate), 4);
  // Bytes per second, then bytes per sample frame and bits per sample. All three follow from
  // 16-bit mono and must change together with the format.
  PutLe(f, static_cast<std::uint32_t>(rate * 2), 4);
  PutLe(f, 2, 2);
  PutLe(f, 16, 2);
  f.write("data", 4);
  PutLe(f, data, 4);
  for (std::int16_t s : samples) PutLe(f, static_cast<std::uint16_t>(s), 2);
  return static_cast<bool>(f);
}

bool MakeSounds(const fs::path& out, const std::string& table) {
  bool ok = true;
  auto rows = ReadTable(table, ok);
  if (!ok) {
    std::cerr << "corvex-make-assets: cannot read " << table << "\n";
    return false;
  }
  constexpr int kRate = 44100;
  for (auto& [line, row] : rows) {
    float from = 0, to = 0, ms = 0;
    // Noise rows need FROM and TO as well, although only the tone waves use them.
    bool parsed = row.size() == 5 && SafeResourcePath(row[0]) &&
                  (row[1] == "sine" || row[1] == "square" || row[1] == "noise") &&
                  std::sscanf(row[2].c_str(), "%f", &from) == 1 &&
                  std::sscanf(row[3].c_str(), "%f", &to) == 1 &&
                  std::sscanf(row[4].c_str(), "%f", &ms) == 1 && ms > 0 && ms <= 10000;
    if (!parsed) {
      std::cerr << table << ":" << line << ": expected 'path sine|square|noise FROM TO MS'\n";
      return false;
    }
    // 250 ms gives 11025 samples.
    const int n = static_cast<int>(ms / 1000 * kRate);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
    double phase = 0;
    std::uint32_t noise = 22222;
    for (int i = 0; i < n; ++i) {
      float t = static_cast<float>(i) / static_cast<float>(n);
      // The phase is summed step by step, so a gliding pitch has no jumps in its wave. Going from
      // 440 to 880, the step halfway matches 660 Hz.
      phase += 2 * kPi * (from + (to - from) * t) / kRate;
      float v = 0;
      if (row[1] == "sine") v = std::sin(static_cast<float>(phase));
      if (row[1] == "square") v = std::sin(static_cast<float>(phase)) >= 0 ? 0.6f : -0.6f;
      if (row[1] == "noise") {
        // The generator wraps modulo 2^32 and restarts from the same seed for each row, so a table
        // yields the same noise on each run. The top 24 bits are scaled to the range from -1 up to
        // just below 1.
        noise = noise * 1664525u + 1013904223u;
        v = static_cast<float>(noise >> 8) / static_cast<float>(1 << 23) - 1;
      }
      // The volume rises over the first 5 ms, about 220 samples, so the sound doesn't start with a
      // click, then falls with the square of the time left: a quarter remains halfway.
      float attack = std::min(1.0f, static_cast<float>(i) / (0.005f * kRate));
      float envelope = attack * (1 - t) * (1 - t);
      // The factor 0.5 keeps peaks near 16383, well within 16 bits.
      samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v * envelope * 0.5f * 32767);
    }
    fs::path file = out / (row[0] + ".wav");
    fs::create_directories(file.parent_path());
    if (!WriteWav(file, samples, kRate)) {
      std::cerr << "corvex-make-assets: cannot write " << file << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

// Exits with 2 for a wrong argument count, 1 when a step fails and 0 on success. The output folder
// is made first, and the sounds are only attempted once all pictures have been written.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: corvex-make-assets OUT_DIR pictures.txt sounds.txt\n";
    return 2;
  }
  fs::path out = argv[1];
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::cerr << "corvex-make-assets: cannot make " << out << ": " << ec.message() << "\n";
    return 1;
  }
  return MakePictures(out, argv[2]) && MakeSounds(out, argv[3]) ? 0 : 1;
}
