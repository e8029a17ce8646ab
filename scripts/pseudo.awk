# The pseudo-language: every capital swapped for an accented one and each vowel doubled, in brackets,
# so a text too long for its box, a letter the font lacks or a text left out of the catalogue shows
# at once. Placeholders are lower case and stay as they are.
BEGIN {
  split("A E I O U", vowels, " ")
  v["A"] = "ÅÄ"; v["E"] = "ÉÊ"; v["I"] = "ÎÏ"; v["O"] = "ÖŐ"; v["U"] = "ÜŮ"
  c["C"] = "Ç"; c["D"] = "Ď"; c["G"] = "Ğ"; c["H"] = "Ĥ"; c["J"] = "Ĵ"; c["K"] = "Ķ"; c["L"] = "Ł"
  c["N"] = "Ñ"; c["R"] = "Ř"; c["S"] = "Š"; c["T"] = "Ť"; c["W"] = "Ŵ"; c["Y"] = "Ý"; c["Z"] = "Ž"
}
{
  out = ""
  for (i = 1; i <= length($0); ++i) {
    ch = substr($0, i, 1)
    out = out (ch in v ? v[ch] : ch in c ? c[ch] : ch)
  }
  lines[NR] = out
}
END {
  for (i = 1; i <= NR; ++i) printf "%s%s%s", (i == 1 ? "[" : ""), lines[i], (i == NR ? "]" : "\n")
}
