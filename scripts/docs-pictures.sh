#!/usr/bin/env bash
# Makes every picture in docs/ anew from the current build, so that the README shows what the
# program draws today. Run it before each release (and after a change to what a view draws):
#   bash scripts/docs-pictures.sh            # builds build/ (Release) first
# The windows are taken on the offscreen platform; the data sets that are not in examples/
# are generated here, the same every run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
tavrin=build/src/tavrin
cli=build/src/tavrin-cli
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# examples/ as the run script opens it: every set file but the list file.
examples=()
for file in examples/*.txt examples/*.csv; do
  [ "$file" = examples/pathways.list.txt ] || examples+=("$file")
done

# 100 gene sets over 280 samples: gene g is mutated in about 45 % / g^0.6 of them.
mkdir -p "$data/genes"
awk -v dir="$data/genes" 'BEGIN {
  srand(100);
  for (g = 1; g <= 100; g++) {
    file = sprintf("%s/GENE%03d.txt", dir, g);
    share = 0.45 / (g ^ 0.6);
    for (s = 1; s <= 280; s++) if (rand() < share || s == g) printf "S%03d\n", s > file;
    close(file);
  }
}'

# 17 genre sets over 3,500 films: each film has one to three genres, the first ones commoner.
mkdir -p "$data/genres"
awk -v dir="$data/genres" 'BEGIN {
  srand(17);
  split("Drama Comedy Thriller Action Romance Adventure Crime SciFi Horror Fantasy " \
        "Children Mystery Animation War Musical Documentary Western", genre, " ");
  for (f = 1; f <= 3500; f++) {
    n = 1 + int(rand() * rand() * 3);
    for (k = 1; k <= n; k++) {
      g = 1 + int(17 * rand() ^ 2.2);
      if (!((f, g) in seen)) { seen[f, g] = 1; printf "film%04d\n", f > (dir "/" genre[g] ".txt"); }
    }
  }
}'

# 128 categories with long names in the way of gene-ontology terms, over 20,000 genes.
mkdir -p "$data/terms"
awk -v dir="$data/terms" 'BEGIN {
  srand(128);
  split("NEGATIVE_REGULATION_OF POSITIVE_REGULATION_OF RESPONSE_TO CELLULAR_RESPONSE_TO " \
        "ESTABLISHMENT_OF", head, " ");
  split("APOPTOTIC_PROCESS CELL_CYCLE_PHASE_TRANSITION DNA_REPAIR INTERFERON_GAMMA " \
        "CANONICAL_WNT_SIGNALING_PATHWAY OXIDATIVE_STRESS PROTEIN_LOCALIZATION_TO_NUCLEUS " \
        "HYPOXIA TRANSFORMING_GROWTH_FACTOR_BETA_RECEPTOR_SIGNALING", tail, " ");
  for (t = 1; t <= 128; t++) {
    name = sprintf("GO_%s_%s_%03d", head[1 + t % 5], tail[1 + int(t / 5) % 9], t);
    file = dir "/" name ".txt";
    size = int(15 + 600 * rand() ^ 3);
    centre = int(rand() * 20000);
    split("", seen);
    for (i = 0; i < size; i++) {
      gene = (centre + int(rand() * 3 * size)) % 20000;
      if (!(gene in seen)) { seen[gene] = 1; printf "GENE%05d\n", gene > file; }
    }
    close(file);
  }
}'

window() {  # window PICTURE ARGS...: the main window at 1600 x 1000
  local picture=$1
  shift
  "$tavrin" "$@" --size 1600x1000 --screenshot "docs/$picture"
}

window overview.png --sets "${examples[@]}" --overview
window matrix-100-sets.png --sets "$data"/genes/*.txt
window matrix-17-sets.png --sets "$data"/genres/*.txt
window overview-17-sets.png --sets "$data"/genres/*.txt --overview
window matrix-128-terms.png --sets "$data"/terms/*.txt
"$tavrin" --sets "$data"/terms/*.txt --size 1280x800 --screenshot docs/matrix-128-terms-elided.png
window cluster-comparison.png --clusters examples/kmeans_run1.dat examples/hierarchical_run2.dat

# The window with both panels in use, the enrichment tab and the query bar are set up by their
# tests.
TAVRIN_SCREENSHOT_DIR="$data" build/tests/tavrin_gui_tests \
  --gtest_filter=GuiTest.WindowWithBothPanelsInUse >/dev/null
TAVRIN_SCREENSHOT_DIR="$data" build/tests/tavrin_enrichment_gui_tests \
  --gtest_filter='*TheExampleCellCycleSetAgainstTheExampleCollection' >/dev/null
TAVRIN_SCREENSHOT_DIR="$data" build/tests/tavrin_query_gui_tests \
  --gtest_filter='*ATypedQueryMarksItsElements*:*TheComboDrawsTheBand*' >/dev/null
cp "$data/panels.png" docs/panels.png
cp "$data/enrichment-tab.png" docs/enrichment-tab.png
cp "$data/query-bar.png" docs/query-bar.png
cp "$data/matrix-attribute-band-window.png" docs/matrix-attribute-band-window.png

# Figures, as the README's commands make them.
S=(examples/cell_cycle.txt examples/dna_repair.txt examples/apoptosis.csv examples/p53_targets.txt)
"$cli" --seed 1 --sets "${S[@]}" render venn cell_cycle dna_repair p53_targets --size 900x700 \
  --out docs/venn-labelled.png
"$cli" --seed 1 --sets "${examples[@]}" render matrix --out docs/matrix-figure.png
# The attribute band of the generated expression table and two queries on the bars.
"$cli" --seed 1 --sets "${examples[@]}" --attributes examples/expression_attributes.tsv \
  --query 'log2FoldChange > 1 and padj < 0.05' --query 'regulation == "down"' \
  render matrix --attribute log2FoldChange --out docs/matrix-attribute-band.png
"$cli" --seed 1 --sets "${examples[@]}" --attributes examples/expression_attributes.tsv \
  render matrix --attribute regulation --out docs/matrix-attribute-categories.png
"$cli" --sets "${S[@]}" enrich set cell_cycle --collection examples/signalling_and_metabolism.gmt \
  --category-min 3 --figure docs/enrichment-figure.png >/dev/null
"$cli" --sets "$data"/genes/*.txt render strip --rank triples --criterion pvalue \
  --out docs/strip-100-genes.png
"$cli" --sets "$data"/genres/*.txt --order-columns size --top-columns 40 render matrix \
  --cells dots --out docs/matrix-17-sets-by-size.png
"$cli" --sets "$data"/genres/*.txt --order-columns size --top-columns 20 render matrix \
  --width 180mm --dpi 300 --caption auto --out docs/matrix-page-figure.png
A=(--attributes examples/expression_attributes.tsv)
"$cli" --seed 1 --sets "${examples[@]}" "${A[@]}" \
  --query 'log2FoldChange > 1 and padj < 0.05' --query 'regulation == "down"' \
  render matrix --attribute log2FoldChange --out docs/matrix-attribute-band.png
"$cli" --seed 1 --sets "${examples[@]}" "${A[@]}" render matrix --attribute regulation \
  --out docs/matrix-attribute-categories.png
echo "docs/ pictures made anew:"
ls -l docs/*.png
