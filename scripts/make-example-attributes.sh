#!/usr/bin/env bash
# Writes examples/expression_attributes.tsv: a made-up differential-expression table for the
# genes of the example set files, so that the attribute band, the tests per column and the
# queries have something to show. The values are generated from each gene's name (the same
# every run) with a shift for the genes of hypoxia.txt and p53_targets.txt; they are not
# measurements. A few cells are NA, as such tables have them.
set -euo pipefail
cd "$(dirname "$0")/../examples"
shifted=$(cat hypoxia.txt p53_targets.txt | cut -f1 | tr -d '"\r' | sort -u | tr '\n' ' ')
ls *.txt *.csv | grep -v '^pathways\.list\.txt$' | xargs cat | cut -f1 | cut -d, -f1 |
  tr -d '"\r' | grep -v '^$' | LC_ALL=C sort -u |
  awk -v shifted="$shifted" '
    BEGIN {
      n = split(shifted, list, " ")
      for (i = 1; i <= n; ++i) up[list[i]] = 1
      for (c = 32; c < 127; ++c) code[sprintf("%c", c)] = c
      print "gene\tlog2FoldChange\tpadj\tbaseMean\tregulation"
    }
    {
      # A hash of the name seeds a small linear congruential generator.
      h = 7
      for (i = 1; i <= length($1); ++i) h = (h * 31 + code[substr($1, i, 1)]) % 2147483647
      r1 = (h % 1000) / 1000; h = (h * 48271) % 2147483647
      r2 = (h % 1000) / 1000; h = (h * 48271) % 2147483647
      r3 = (h % 1000) / 1000; h = (h * 48271) % 2147483647
      lfc = (r1 + r2 + r3 - 1.5) * 1.6 + (($1 in up) ? 1.8 : 0)
      padj = exp(-(lfc < 0 ? -lfc : lfc) * (2 + 4 * r2)) * (0.2 + r3)
      if (padj > 1) padj = 1
      base = exp(3 + 5 * r1)
      reg = padj < 0.05 ? (lfc > 0 ? "up" : "down") : "unchanged"
      if (h % 29 == 0) { padj = "NA"; reg = "NA" } else padj = sprintf("%.3g", padj)
      printf "%s\t%.3f\t%s\t%.1f\t%s\n", $1, lfc, padj, base, reg
    }' > expression_attributes.tsv
echo "wrote examples/expression_attributes.tsv ($(($(wc -l < expression_attributes.tsv) - 1)) genes)"
