/*
 * Holds a bitmap font written as text art and answers lookups by code point. On first use Build
 * parses both art blocks into a table, stamps marks on parsed letters to make the accented ones,
 * joins pairs and copies look-alikes; each stage reads glyphs stored before it, so their order
 * matters. Has and Find then only read that table, and LineWidth adds up advances along a line. A
 * glyph row is a 16-bit mask with the leftmost column in the highest used bit, and kAbove spare
 * rows come before the letter's own rows to take accents.
 */
#include "engine/ui/UiFont.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/text/Utf8.h"

namespace {

// Each glyph: a header ":c" (or ":space", ":coin", ":heart", ":star", ":missing"), then 7 rows, or 9 for
// glyphs that reach below the baseline. '#' is ink.
constexpr std::string_view kArt = R"(
:A
.####.
##..##
##..##
######
##..##
##..##
##..##
:B
#####.
##..##
##..##
#####.
##..##
##..##
#####.
:C
.####.
##..##
##....
##....
##....
##..##
.####.
:D
####..
##.##.
##..##
##..##
##..##
##.##.
####..
:E
######
##....
##....
#####.
##....
##....
######
:F
######
##....
##....
#####.
##....
##....
##....
:G
.####.
##..##
##....
##.###
##..##
##..##
.#####
:H
##..##
##..##
##..##
######
##..##
##..##
##..##
:I
####
.##.
.##.
.##.
.##.
.##.
####
:J
....##
....##
....##
....##
##..##
##..##
.####.
:K
##..##
##.##.
####..
###...
####..
##.##.
##..##
:L
##....
##....
##....
##....
##....
##....
######
:M
##...##
###.###
#######
##.#.##
##...##
##...##
##...##
:N
##..##
###.##
######
##.###
##..##
##..##
##..##
:O
.####.
##..##
##..##
##..##
##..##
##..##
.####.
:P
#####.
##..##
##..##
#####.
##....
##....
##....
:Q
.####.
##..##
##..##
##..##
##.###
.####.
....##
:R
#####.
##..##
##..##
#####.
####..
##.##.
##..##
:S
.####.
##..##
##....
.####.
....##
##..##
.####.
:T
######
..##..
..##..
..##..
..##..
..##..
..##..
:U
##..##
##..##
##..##
##..##
##..##
##..##
.####.
:V
##..##
##..##
##..##
##..##
##..##
.####.
..##..
:W
##...##
##...##
##...##
##.#.##
#######
###.###
##...##
:X
##..##
##..##
.####.
..##..
.####.
##..##
##..##
:Y
##..##
##..##
##..##
.####.
..##..
..##..
..##..
:Z
######
....##
...##.
..##..
.##...
##....
######
:a
......
......
.####.
....##
.#####
##..##
.#####
:b
##....
##....
#####.
##..##
##..##
##..##
#####.
:c
.....
.....
.####
##...
##...
##...
.####
:d
....##
....##
.#####
##..##
##..##
##..##
.#####
:e
......
......
.####.
##..##
######
##....
.####.
:f
..###
.##..
####.
.##..
.##..
.##..
.##..
:g
......
......
.#####
##..##
##..##
##..##
.#####
....##
.####.
:h
##....
##....
#####.
##..##
##..##
##..##
##..##
:i
##
..
##
##
##
##
##
:j
..##
....
..##
..##
..##
..##
..##
..##
###.
:k
##....
##....
##..##
##.##.
####..
##.##.
##..##
:l
##.
##.
##.
##.
##.
##.
.##
:m
.......
.......
###.##.
##.#.##
##.#.##
##.#.##
##...##
:n
......
......
#####.
##..##
##..##
##..##
##..##
:o
......
......
.####.
##..##
##..##
##..##
.####.
:p
......
......
#####.
##..##
##..##
##..##
#####.
##....
##....
:q
......
......
.#####
##..##
##..##
##..##
.#####
....##
....##
:r
.....
.....
##.##
####.
##...
##...
##...
:s
......
......
.#####
##....
.####.
....##
#####.
:t
.##..
.##..
####.
.##..
.##..
.##..
..###
:u
......
......
##..##
##..##
##..##
##..##
.#####
:v
......
......
##..##
##..##
##..##
.####.
..##..
:w
.......
.......
##...##
##.#.##
##.#.##
##.#.##
.##.##.
:x
......
......
##..##
.####.
..##..
.####.
##..##
:y
......
......
##..##
##..##
##..##
##..##
.#####
....##
.####.
:z
......
......
######
...##.
..##..
.##...
######
:0
.####.
##..##
##.###
######
###.##
##..##
.####.
:1
..##..
.###..
..##..
..##..
..##..
..##..
.####.
:2
.####.
##..##
....##
...##.
..##..
.##...
######
:3
.####.
##..##
....##
..###.
....##
##..##
.####.
:4
...###
..####
.##.##
##..##
######
....##
....##
:5
######
##....
#####.
....##
....##
##..##
.####.
:6
.####.
##....
##....
#####.
##..##
##..##
.####.
:7
######
....##
...##.
..##..
..##..
..##..
..##..
:8
.####.
##..##
##..##
.####.
##..##
##..##
.####.
:9
.####.
##..##
##..##
.#####
....##
....##
.####.
:space
...
...
...
...
...
...
...
:!
##
##
##
##
##
..
##
:"
##.##
##.##
.....
.....
.....
.....
.....
:#
.##.##.
#######
.##.##.
.##.##.
#######
.##.##.
.......
:%
##...#
##..##
...##.
..##..
.##...
##..##
#...##
:'
##
##
..
..
..
..
..
:(
.##
##.
##.
##.
##.
##.
.##
:)
##.
.##
.##
.##
.##
.##
##.
:*
......
.#..#.
..##..
######
..##..
.#..#.
......
:+
......
..##..
..##..
######
..##..
..##..
......
:,
..
..
..
..
..
##
##
#.
..
:-
.....
.....
.....
#####
.....
.....
.....
:.
..
..
..
..
..
##
##
:/
....##
....##
...##.
..##..
.##...
##....
##....
::
..
##
##
..
##
##
..
:;
..
##
##
..
##
##
#.
:<
...##
..##.
.##..
##...
.##..
..##.
...##
:=
.....
.....
#####
.....
#####
.....
.....
:>
##...
.##..
..##.
...##
..##.
.##..
##...
:?
.####.
##..##
....##
...##.
..##..
......
..##..
:[
###
##.
##.
##.
##.
##.
###
:]
###
.##
.##
.##
.##
.##
###
:_
......
......
......
......
......
......
######
:coin
..###..
.##.##.
##.####
##.####
##.####
.##.##.
..###..
:heart
.##.##.
#######
#######
#######
.#####.
..###..
...#...
:star
...#...
..###..
#######
.#####.
..###..
.##.##.
.#...#.
:missing
#####
#...#
#...#
#...#
#...#
#...#
#####
)";

// Letters and signs beyond ASCII that are not a letter with a mark (those are put together below).
constexpr std::string_view kExtraArt = R"(
:¡
..
..
##
..
##
##
##
##
##
:¿
......
......
..##..
......
..##..
.##...
##....
##..##
.####.
:¢
......
..##..
.#####
##.#..
##.#..
.#####
..##..
:£
..###.
.##..#
.##...
####..
.##...
.##...
######
:¤
......
#....#
.####.
.#..#.
.#..#.
.####.
#....#
:¥
##..##
##..##
.####.
######
..##..
######
..##..
:¦
##
##
##
..
##
##
##
:§
.####
##...
.###.
##.##
.###.
...##
####.
:©
.#####.
#.....#
#.###.#
#.#...#
#.###.#
#.....#
.#####.
:®
.#####.
#.....#
#.##..#
#.#.#.#
#.##..#
#.#.#.#
.#####.
:ª
.###
...#
.###
#..#
.###
....
####
:º
.##.
#..#
#..#
.##.
....
####
....
:«
.......
..##.##
.##.##.
##.##..
.##.##.
..##.##
.......
:»
.......
##.##..
.##.##.
..##.##
.##.##.
##.##..
.......
:¬
......
......
......
######
....##
....##
......
:°
.##.
#..#
#..#
.##.
....
....
....
:±
..##..
..##..
######
..##..
..##..
......
######
:²
###.
...#
.##.
#...
####
....
....
:³
###.
...#
.##.
...#
###.
....
....
:¹
.#.
##.
.#.
.#.
###
...
...
:µ
......
......
##..##
##..##
##..##
##..##
#####.
##....
##....
:¶
.#####
####.#
####.#
.###.#
...#.#
...#.#
...#.#
:·
..
..
..
##
##
..
..
:¼
#....#.
#...#..
#..#...
..#..#.
.#..##.
#..####
.....#.
:½
#....#.
#...#..
#..#...
..#.##.
.#....#
#....#.
....###
:¾
##...#.
.#..#..
##.#...
..#..#.
.#..##.
#..####
.....#.
:×
......
......
##..##
.####.
..##..
.####.
##..##
:÷
......
..##..
......
######
......
..##..
......
:Æ
.######
##.##..
##.##..
#######
##.##..
##.##..
##.####
:æ
.......
.......
.##.##.
...##.#
.######
##.##..
.##.###
:Ø
.#####
##..##
##.###
######
###.##
##..##
#####.
:ø
......
......
.#####
##.###
######
###.##
#####.
:Ð
####..
##.##.
##..##
####.#
##..##
##.##.
####..
:Đ
####..
##.##.
##..##
####.#
##..##
##.##.
####..
:đ
...####
....##.
.#####.
##..##.
##..##.
##..##.
.#####.
:ð
.##.#.
..##..
.#.##.
.#####
##..##
##..##
.####.
:Þ
##....
#####.
##..##
##..##
#####.
##....
##....
:þ
##....
##....
#####.
##..##
##..##
##..##
#####.
##....
##....
:ß
.####.
##..##
##.##.
##.##.
##..##
##..##
##.##.
:Ħ
.##..##.
########
.##..##.
.######.
.##..##.
.##..##.
.##..##.
:ħ
.##....
######.
.##....
.#####.
.##..##
.##..##
.##..##
:ı
..
..
##
##
##
##
##
:ĸ
......
......
##..##
##.##.
####..
##.##.
##..##
:Ŀ
##....
##....
##....
##..##
##....
##....
######
:ŀ
##...
##...
##...
##.##
##...
##...
.##..
:Ł
.##....
.##....
.####..
###....
.##....
.##....
.######
:ł
.##..
.##..
.####
###..
.##..
.##..
..###
:Ŋ
##..##
###.##
######
##.###
##..##
##..##
##..##
....##
...##.
:ŋ
......
......
#####.
##..##
##..##
##..##
##..##
....##
...##.
:Œ
.#######
##..##..
##..##..
##..####
##..##..
##..##..
.#######
:œ
.......
.......
.##.##.
##.##.#
##.####
##.##..
.##.###
:Ŧ
######
..##..
..##..
.####.
..##..
..##..
..##..
:ŧ
.##..
.##..
####.
.##..
####.
.##..
..###
:ſ
..###
.##..
.##..
.##..
.##..
.##..
.##..
)";

// Marks put over, under or beside a letter. Rows as in the art; '#' is ink.
enum class Place { Above, Below, BelowRight, Beside };
// The first empty row ends a mark, so it is one to three rows high. Its rows must be equally wide,
// since Compose measures only the first. The gap counts for Above and Beside; the two places below
// start at row kAscent whatever it says.
struct Mark {
  std::string_view rows[3];
  Place place = Place::Above;
  int gap = 1;  // blank rows (or columns, beside) between the letter and the mark
};
// Each value is the index of its drawing in kMarks, so both lists must keep the same order.
// kMarkCount sizes that array and is not a mark.
enum MarkId {
  kGrave,
  kAcute,
  kCircumflex,
  kTilde,
  kDiaeresis,
  kRing,
  kMacron,
  kBreve,
  kDot,
  kCaron,
  kDoubleAcute,
  kCedilla,
  kOgonek,
  kApostrophe,
  kMarkCount
};
// The ring has three rows and gap 0, so it starts on the same row as a two-row mark with gap 1: 3
// rows above the letter's first ink. A higher mark or a wider gap needs more of the kAbove rows,
// and Stamp drops what does not fit.
constexpr Mark kMarks[kMarkCount] = {
    {{"##.", ".##"}},
    {{".##", "##."}},
    {{".##.", "#..#"}},
    {{".##.#", "#.##."}},
    {{"##.##", "##.##"}},
    {{".#.", "#.#", ".#."}, Place::Above, 0},
    {{"#####"}},
    {{"#...#", ".###."}},
    {{"##", "##"}},
    {{"##.##", ".###."}},
    {{".##.##", "##.##."}},
    {{".#.", "##."}, Place::Below, 0},
    {{"#..", ".##"}, Place::BelowRight, 0},
    {{"#", "#"}, Place::Beside, 1},
};

// The base must be a glyph from the art, or ȷ, which Build supplies. Marks above i and j sit on
// the dotless ı and ȷ, so the accent takes the place of the dot; į keeps the dotted i because its
// mark goes below.
struct Composed {
  char32_t code, base;
  MarkId mark;
};
// Every accented letter of Latin-1 and Latin Extended-A, and the bare marks.
constexpr Composed kComposed[] = {
    {U'´', U' ', kAcute},      {U'¨', U' ', kDiaeresis},  {U'¯', U' ', kMacron},      {U'¸', U' ', kCedilla},
    {U'À', U'A', kGrave},      {U'Á', U'A', kAcute},      {U'Â', U'A', kCircumflex},  {U'Ã', U'A', kTilde},
    {U'Ä', U'A', kDiaeresis},  {U'Å', U'A', kRing},       {U'Ç', U'C', kCedilla},     {U'È', U'E', kGrave},
    {U'É', U'E', kAcute},      {U'Ê', U'E', kCircumflex}, {U'Ë', U'E', kDiaeresis},   {U'Ì', U'I', kGrave},
    {U'Í', U'I', kAcute},      {U'Î', U'I', kCircumflex}, {U'Ï', U'I', kDiaeresis},   {U'Ñ', U'N', kTilde},
    {U'Ò', U'O', kGrave},      {U'Ó', U'O', kAcute},      {U'Ô', U'O', kCircumflex},  {U'Õ', U'O', kTilde},
    {U'Ö', U'O', kDiaeresis},  {U'Ù', U'U', kGrave},      {U'Ú', U'U', kAcute},       {U'Û', U'U', kCircumflex},
    {U'Ü', U'U', kDiaeresis},  {U'Ý', U'Y', kAcute},      {U'à', U'a', kGrave},       {U'á', U'a', kAcute},
    {U'â', U'a', kCircumflex}, {U'ã', U'a', kTilde},      {U'ä', U'a', kDiaeresis},   {U'å', U'a', kRing},
    {U'ç', U'c', kCedilla},    {U'è', U'e', kGrave},      {U'é', U'e', kAcute},       {U'ê', U'e', kCircumflex},
    {U'ë', U'e', kDiaeresis},  {U'ì', U'ı', kGrave},      {U'í', U'ı', kAcute},       {U'î', U'ı', kCircumflex},
    {U'ï', U'ı', kDiaeresis},  {U'ñ', U'n', kTilde},      {U'ò', U'o', kGrave},       {U'ó', U'o', kAcute},
    {U'ô', U'o', kCircumflex}, {U'õ', U'o', kTilde},      {U'ö', U'o', kDiaeresis},   {U'ù', U'u', kGrave},
    {U'ú', U'u', kAcute},      {U'û', U'u', kCircumflex}, {U'ü', U'u', kDiaeresis},   {U'ý', U'y', kAcute},
    {U'ÿ', U'y', kDiaeresis},  {U'Ā', U'A', kMacron},     {U'ā', U'a', kMacron},      {U'Ă', U'A', kBreve},
    {U'ă', U'a', kBreve},      {U'Ą', U'A', kOgonek},     {U'ą', U'a', kOgonek},      {U'Ć', U'C', kAcute},
    {U'ć', U'c', kAcute},      {U'Ĉ', U'C', kCircumflex}, {U'ĉ', U'c', kCircumflex},  {U'Ċ', U'C', kDot},
    {U'ċ', U'c', kDot},        {U'Č', U'C', kCaron},      {U'č', U'c', kCaron},       {U'Ď', U'D', kCaron},
    {U'ď', U'd', kApostrophe}, {U'Ē', U'E', kMacron},     {U'ē', U'e', kMacron},      {U'Ĕ', U'E', kBreve},
    {U'ĕ', U'e', kBreve},      {U'Ė', U'E', kDot},        {U'ė', U'e', kDot},         {U'Ę', U'E', kOgonek},
    {U'ę', U'e', kOgonek},     {U'Ě', U'E', kCaron},      {U'ě', U'e', kCaron},       {U'Ĝ', U'G', kCircumflex},
    {U'ĝ', U'g', kCircumflex}, {U'Ğ', U'G', kBreve},      {U'ğ', U'g', kBreve},       {U'Ġ', U'G', kDot},
    {U'ġ', U'g', kDot},        {U'Ģ', U'G', kCedilla},    {U'ģ', U'g', kAcute},       {U'Ĥ', U'H', kCircumflex},
    {U'ĥ', U'h', kCircumflex}, {U'Ĩ', U'I', kTilde},      {U'ĩ', U'ı', kTilde},       {U'Ī', U'I', kMacron},
    {U'ī', U'ı', kMacron},     {U'Ĭ', U'I', kBreve},      {U'ĭ', U'ı', kBreve},       {U'Į', U'I', kOgonek},
    {U'į', U'i', kOgonek},     {U'İ', U'I', kDot},        {U'Ĵ', U'J', kCircumflex},  {U'ĵ', U'ȷ', kCircumflex},
    {U'Ķ', U'K', kCedilla},    {U'ķ', U'k', kCedilla},    {U'Ĺ', U'L', kAcute},       {U'ĺ', U'l', kAcute},
    {U'Ļ', U'L', kCedilla},    {U'ļ', U'l', kCedilla},    {U'Ľ', U'L', kApostrophe},  {U'ľ', U'l', kApostrophe},
    {U'Ń', U'N', kAcute},      {U'ń', U'n', kAcute},      {U'Ņ', U'N', kCedilla},     {U'ņ', U'n', kCedilla},
    {U'Ň', U'N', kCaron},      {U'ň', U'n', kCaron},      {U'Ō', U'O', kMacron},      {U'ō', U'o', kMacron},
    {U'Ŏ', U'O', kBreve},      {U'ŏ', U'o', kBreve},      {U'Ő', U'O', kDoubleAcute}, {U'ő', U'o', kDoubleAcute},
    {U'Ŕ', U'R', kAcute},      {U'ŕ', U'r', kAcute},      {U'Ŗ', U'R', kCedilla},     {U'ŗ', U'r', kCedilla},
    {U'Ř', U'R', kCaron},      {U'ř', U'r', kCaron},      {U'Ś', U'S', kAcute},       {U'ś', U's', kAcute},
    {U'Ŝ', U'S', kCircumflex}, {U'ŝ', U's', kCircumflex}, {U'Ş', U'S', kCedilla},     {U'ş', U's', kCedilla},
    {U'Š', U'S', kCaron},      {U'š', U's', kCaron},      {U'Ţ', U'T', kCedilla},     {U'ţ', U't', kCedilla},
    {U'Ť', U'T', kCaron},      {U'ť', U't', kApostrophe}, {U'Ũ', U'U', kTilde},       {U'ũ', U'u', kTilde},
    {U'Ū', U'U', kMacron},     {U'ū', U'u', kMacron},     {U'Ŭ', U'U', kBreve},       {U'ŭ', U'u', kBreve},
    {U'Ů', U'U', kRing},       {U'ů', U'u', kRing},       {U'Ű', U'U', kDoubleAcute}, {U'ű', U'u', kDoubleAcute},
    {U'Ų', U'U', kOgonek},     {U'ų', U'u', kOgonek},     {U'Ŵ', U'W', kCircumflex},  {U'ŵ', U'w', kCircumflex},
    {U'Ŷ', U'Y', kCircumflex}, {U'ŷ', U'y', kCircumflex}, {U'Ÿ', U'Y', kDiaeresis},   {U'Ź', U'Z', kAcute},
    {U'ź', U'z', kAcute},      {U'Ż', U'Z', kDot},        {U'ż', U'z', kDot},         {U'Ž', U'Z', kCaron},
    {U'ž', U'z', kCaron},
};
// Pairs drawn side by side, and the characters that look like another.
struct Pair {
  char32_t code, first, second;
};
// Both halves must be in the table before Build reaches this list.
constexpr Pair kPairs[] = {{U'Ĳ', U'I', U'J'}, {U'ĳ', U'i', U'j'}, {U'ŉ', U'\'', U'n'}};
// The no-break space is drawn as a space and the soft hyphen as a hyphen.
constexpr std::pair<char32_t, char32_t> kSame[] = {{0xA0, U' '}, {0xAD, U'-'}};

// The fallback glyph is kept outside the map, so Has can tell a character with its own drawing
// from one that merely gets the fallback.
struct Table {
  std::unordered_map<char32_t, UiFont::Glyph> glyphs;
  UiFont::Glyph missing;
};

// Stores a glyph once all its rows are read. A code of 0 or more is a code point, -1 is the
// fallback glyph, and -2 means nothing to store: no header seen yet, an unknown name, or a bad row
// already logged. A row count other than kAscent or kHeight is logged and the glyph left out, so
// Find falls back for it. A code drawn twice keeps the later drawing.
void Finish(Table& t, long code, UiFont::Glyph& g, int rows, const std::string& name) {
  if (code < -1) return;
  if (rows != UiFont::kAscent && rows != UiFont::kHeight) {
    Log::Error("ui font: glyph '" + name + "' has " + std::to_string(rows) + " rows");
    return;
  }
  if (code == -1) t.missing = g;
  else t.glyphs[static_cast<char32_t>(code)] = g;
}

// Reads the art line by line. A header closes the glyph before it and opens a new one; other lines
// are rows of the open glyph. Rows start with '.' or '#', so a leading ':' is enough to tell a
// header, and "::" is the header of the colon itself.
void Parse(Table& t, std::string_view art) {
  long code = -2;
  int rows = 0;
  std::string name;
  UiFont::Glyph g;
  size_t pos = 0;
  while (pos < art.size()) {
    size_t nl = art.find('\n', pos);
    if (nl == std::string_view::npos) nl = art.size();
    std::string_view line = art.substr(pos, nl - pos);
    pos = nl + 1;
    // The raw strings begin with a line break, which gives an empty first line. A blank row of a
    // glyph therefore has to be written out in dots.
    if (line.empty()) continue;
    if (line[0] == ':' && line.size() >= 2) {
      Finish(t, code, g, rows, name);
      name = std::string(line.substr(1));
      g = UiFont::Glyph{};
      rows = 0;
      size_t at = 0;
      const char32_t c = Utf8::Next(name, at);
      // A name that is used up by one UTF-8 character stands for that character, however many
      // bytes it takes. For "space" the first character ends at byte 1 of 5, so it goes on to the
      // named cases.
      if (at == name.size()) code = static_cast<long>(c);
      else if (name == "space") code = ' ';
      else if (name == "coin") code = UiFont::kCoin;
      else if (name == "heart") code = UiFont::kHeart;
      else if (name == "star") code = UiFont::kStar;
      else if (name == "missing") code = -1;
      else code = -2;
      continue;
    }
    // The first row sets the width that the others must match.
    if (rows == 0) g.width = static_cast<uint8_t>(line.size());
    if (rows >= UiFont::kHeight || line.size() != g.width || g.width > UiFont::kMaxWidth) {
      Log::Error("ui font: glyph '" + name + "' has a bad row");
      // One bad row discards the whole glyph: the rest of its rows are still read, but Finish
      // ignores code -2.
      code = -2;
      continue;
    }
    uint16_t bits = 0;
    // Each column shifts the earlier ones up, so ".##" becomes binary 011 = 3 and "##." becomes
    // 110 = 6. Column c ends up at bit width - 1 - c, which Stamp and Widened rely on.
    for (char c : line) bits = static_cast<uint16_t>((bits << 1) | (c == '#' ? 1 : 0));
    // Art row 0 goes to index kAbove, leaving the rows before it blank for accents.
    g.rows[UiFont::kAbove + rows++] = bits;
  }
  // The last glyph has no header after it to close it.
  Finish(t, code, g, rows, name);
}

// A copy of g moved right by shift columns inside a glyph width wide.
UiFont::Glyph Widened(const UiFont::Glyph& g, int width, int shift) {
  // Columns count from the high bit, so a wider glyph needs its bits moved up even when the letter
  // stays at the left. From width 4 to 6 with shift 1, the bits move up by 6 - 4 - 1 = 1 and old
  // column 0 becomes column 1. The shift must not exceed the added width, and the new width must
  // fit the 16 bits of a row.
  UiFont::Glyph out;
  out.width = static_cast<uint8_t>(width);
  for (int r = 0; r < UiFont::kAbove + UiFont::kHeight; ++r)
    out.rows[r] = static_cast<uint16_t>(g.rows[r] << (width - g.width - shift));
  return out;
}

// Adds the mark's ink to g without clearing any of the letter's. top counts from the letter's
// first row, so negative values reach into the kAbove rows. Ink that falls outside the glyph's
// rows or columns is dropped, so the caller must widen the glyph first.
void Stamp(UiFont::Glyph& g, const Mark& m, int left, int top) {
  for (int r = 0; r < 3 && !m.rows[r].empty(); ++r)
    for (int c = 0; c < static_cast<int>(m.rows[r].size()); ++c)
      if (m.rows[r][static_cast<size_t>(c)] == '#') {
        int row = top + r + UiFont::kAbove, col = left + c;
        if (row >= 0 && row < UiFont::kAbove + UiFont::kHeight && col >= 0 && col < g.width)
          g.rows[row] = static_cast<uint16_t>(g.rows[row] | (1u << (g.width - 1 - col)));
      }
}

// Returns the base letter with the mark added, widened where the mark needs room. A mark above is
// placed from the letter's first inked row: for á that is row 2, so the two-row acute with gap 1
// starts at 2 - 1 - 2 = -1 and leaves row 1 blank. For Á the ink starts at row 0 and the acute at
// -3.
UiFont::Glyph Compose(UiFont::Glyph base, const Mark& m) {
  const int markW = static_cast<int>(m.rows[0].size());
  int markH = 0;
  while (markH < 3 && !m.rows[markH].empty()) ++markH;
  int topInk = 2;  // a mark on a blank (the bare accents) sits where it would on a small letter
  for (int r = 0; r < UiFont::kAscent; ++r)
    if (base.rows[r + UiFont::kAbove]) {
      topInk = r;
      break;
    }
  // The letter stays at the left and the glyph grows to the right: ď is 6 + 1 + 1 = 8 columns
  // wide, with the mark in column 7 from the top row down.
  if (m.place == Place::Beside) {
    UiFont::Glyph g = Widened(base, base.width + m.gap + markW, 0);
    Stamp(g, m, base.width + m.gap, 0);
    return g;
  }
  // The glyph is as wide as the wider of the two, with the letter centred. For ï the letter has 2
  // columns and the mark 5, so the width is 5 and the letter moves right by (5 - 2) / 2 = 1.
  const int width = std::max<int>(base.width, markW), shift = (width - base.width) / 2;
  UiFont::Glyph g = Widened(base, width, shift);
  // The + 1 rounds an uneven margin to the right: a 3-column ring over a 6-column letter starts at
  // column (6 - 3 + 1) / 2 = 2.
  if (m.place == Place::Above) Stamp(g, m, (width - markW + 1) / 2, topInk - m.gap - markH);
  else if (m.place == Place::Below) Stamp(g, m, (width - markW + 1) / 2, UiFont::kAscent);
  else Stamp(g, m, shift + base.width - markW, UiFont::kAscent);
  return g;
}

// Both art blocks must be parsed before anything is derived from them: operator[] on a code not
// stored yet would quietly add an empty glyph and build on that. References into the map stay
// valid while new glyphs are added, as unordered_map does not move its elements when it grows.
Table Build() {
  Table t;
  Parse(t, kArt);
  Parse(t, kExtraArt);
  // Dotless small j, only a base for an accent.
  UiFont::Glyph dotlessJ = t.glyphs[U'j'];
  // Clears the two rows that hold the dot and the space under it. The first ink is then at row 2,
  // as in other small letters, and the accent lands where the dot was. This is a copy, so j keeps
  // its dot.
  dotlessJ.rows[UiFont::kAbove] = dotlessJ.rows[UiFont::kAbove + 1] = 0;
  for (const Composed& c : kComposed) {
    const UiFont::Glyph& base = c.base == U'ȷ' ? dotlessJ : t.glyphs[c.base];
    t.glyphs[c.code] = Compose(base, kMarks[c.mark]);
  }
  for (const Pair& p : kPairs) {
    const UiFont::Glyph &a = t.glyphs[p.first], &b = t.glyphs[p.second];
    // Leaves one blank column between the halves. The second needs no shift, since its bits
    // already lie in the rightmost columns: for ĳ the width is 2 + 1 + 4 = 7 and j fills the
    // lowest 4 bits.
    UiFont::Glyph g = Widened(a, a.width + 1 + b.width, 0);
    // Covers the rows below the baseline too, so the tail of j is kept.
    for (int r = 0; r < UiFont::kAbove + UiFont::kHeight; ++r) g.rows[r] = static_cast<uint16_t>(g.rows[r] | b.rows[r]);
    t.glyphs[p.code] = g;
  }
  for (auto [code, like] : kSame) t.glyphs[code] = t.glyphs[like];
  return t;
}

// Built on the first call, exactly once even if threads arrive together, and shared from then on.
// Find hands out references into it, so it must stay unchanged after that.
const Table& Glyphs() {
  static const Table table = Build();
  return table;
}

}  // namespace

// False for a character that Find would answer with the fallback glyph.
bool UiFont::Has(char32_t c) { return Glyphs().glyphs.count(c) > 0; }

// Always gives a glyph to draw, the fallback for an unknown character. The reference points into
// the shared table, so callers may keep it without copying.
const UiFont::Glyph& UiFont::Find(char32_t c) {
  const Table& t = Glyphs();
  auto it = t.glyphs.find(c);
  return it != t.glyphs.end() ? it->second : t.missing;
}

// Adds the advance of each character and takes one column off the sum, so advances of 7 and 3 give
// 9; an empty line gives 0. The text is taken as a single line, with no breaks looked for. The
// loop ends because Utf8::Next moves pos forward.
int UiFont::LineWidth(std::string_view line) {
  int w = 0;
  for (size_t pos = 0; pos < line.size();) w += Advance(Utf8::Next(line, pos));
  return w > 0 ? w - 1 : 0;
}
