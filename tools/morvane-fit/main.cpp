// morvane-fit: fits the strong planner's score weights to how weighed positions fared.
//
//   morvane-fit LOG [--terms i,j,..] [--current W1,..,Wn] [--iterations N] [--l2 L]
//
// LOG is what `morvane-eval --engine strong --log-weighed LOG` writes: per weighed position its
// decision, sampled wins, samples and score terms. The planner only compares positions of one
// decision, so the model is a logistic one with an intercept per decision:
//   P(win) = 1 / (1 + exp(-(b_decision + sum_k w_k * term_k)))
// fitted by gradient descent on the sampled wins (the intercepts by Newton steps). Odd decisions
// are held out: the tool prints the held-out deviance per sample of the fitted weights, of no
// weights (intercepts alone) and, with --current, of those weights scaled by a fitted factor, then
// the fitted weights (all on even decisions, then on all decisions) scaled so that the card weight
// is 10, in the order --weights takes them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/strong/planner.h"
#include "support/program_info.h"

namespace {

constexpr const char* kUsage =
    "usage: morvane-fit LOG [--terms i,j,..] [--current W1,..,Wn] [--iterations N] [--l2 L]\n"
    "Fits the strong planner's score weights to the sampled wins of the positions weighed in\n"
    "LOG (morvane-eval --engine strong --log-weighed LOG), with an intercept per decision; odd\n"
    "decisions are held out. Prints the held-out deviance per sample of the fitted weights, of\n"
    "no weights and of --current (scaled), then the weights as --weights takes them.\n"
    "  --terms i,j,..   the terms fitted, numbered as --weights takes them from 0 (default all)\n"
    "  --current W,..   weights to compare with\n"
    "  --iterations N   gradient steps (default 300)\n"
    "  --l2 L           weight decay on the scaled weights (default 0)\n";

// Score terms per logged position, as morvane-eval writes them.
constexpr std::size_t kTerms = morvane::strong::kStretchTerms.size();

struct Row {
  std::size_t decision = 0;  // dense index
  double wins = 0.0;
  double samples = 0.0;
  std::vector<double> terms;
};

std::vector<double> ParseList(const std::string& text) {
  std::vector<double> values;
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) values.push_back(std::stod(item));
  return values;
}

double Sigmoid(double x) {
  return 1.0 / (1.0 + std::exp(-x));
}

// Deviance per sample of `rows` under weights `w` on features `x` (one vector per row), with
// every decision's intercept fitted; `fitWeights` also fits `w`.
double Fit(const std::vector<Row>& rows, const std::vector<std::vector<double>>& x,
           std::size_t decisions, std::vector<double>& w, bool fitWeights, int iterations,
           double l2) {
  const std::size_t k = w.size();
  // Features scaled to unit spread, so one step size suits them all.
  std::vector<double> mean(k, 0.0);
  std::vector<double> spread(k, 0.0);
  for (const auto& features : x) {
    for (std::size_t j = 0; j < k; ++j) mean[j] += features[j] / x.size();
  }
  for (const auto& features : x) {
    for (std::size_t j = 0; j < k; ++j) {
      spread[j] += (features[j] - mean[j]) * (features[j] - mean[j]) / x.size();
    }
  }
  for (double& s : spread) s = s > 1e-12 ? std::sqrt(s) : 1.0;
  std::vector<double> scaled(k);
  for (std::size_t j = 0; j < k; ++j) scaled[j] = w[j] * spread[j];
  std::vector<double> intercept(decisions, 0.0);
  double totalSamples = 0.0;
  for (const Row& row : rows) totalSamples += row.samples;
  std::vector<double> linear(rows.size());
  double deviance = 0.0;
  double lastDeviance = 1e300;
  double rate = 2.0;
  std::vector<double> lastScaled = scaled;
  for (int it = 0; it <= iterations; ++it) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      double z = 0.0;
      for (std::size_t j = 0; j < k; ++j) z += scaled[j] * (x[i][j] - mean[j]) / spread[j];
      linear[i] = z;
    }
    // Newton steps for the intercepts (to convergence when the weights stay as they are).
    for (int step = 0; step < (fitWeights && it < iterations ? 3 : 50); ++step) {
      std::vector<double> gradient(decisions, 0.0);
      std::vector<double> curvature(decisions, 1e-9);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const double p = Sigmoid(intercept[rows[i].decision] + linear[i]);
        gradient[rows[i].decision] += rows[i].samples * p - rows[i].wins;
        curvature[rows[i].decision] += rows[i].samples * p * (1.0 - p);
      }
      for (std::size_t d = 0; d < decisions; ++d) {
        // Short steps: where the curve is flat a full step would overshoot far.
        const double step = std::clamp(gradient[d] / curvature[d], -2.0, 2.0);
        intercept[d] = std::clamp(intercept[d] - step, -30.0, 30.0);
      }
    }
    std::vector<double> gradient(k, 0.0);
    deviance = 0.0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const double p =
          std::clamp(Sigmoid(intercept[rows[i].decision] + linear[i]), 1e-12, 1.0 - 1e-12);
      const double error = rows[i].samples * p - rows[i].wins;
      for (std::size_t j = 0; j < k; ++j) gradient[j] += error * (x[i][j] - mean[j]) / spread[j];
      const double wins = rows[i].wins;
      const double losses = rows[i].samples - wins;
      if (wins > 0) deviance -= 2.0 * wins * std::log(p * rows[i].samples / wins);
      if (losses > 0) deviance -= 2.0 * losses * std::log((1.0 - p) * rows[i].samples / losses);
    }
    if (!fitWeights || it == iterations) break;
    // A step that made things worse is taken back and the next ones are shorter.
    if (deviance > lastDeviance) {
      scaled = lastScaled;
      rate /= 2.0;
      continue;
    }
    lastDeviance = deviance;
    lastScaled = scaled;
    for (std::size_t j = 0; j < k; ++j) {
      scaled[j] -= rate * (gradient[j] / totalSamples + l2 * scaled[j]);
    }
  }
  for (std::size_t j = 0; j < k; ++j) w[j] = scaled[j] / spread[j];
  return deviance / totalSamples;
}

void PrintWeights(const char* label, const std::vector<double>& w, const std::vector<int>& terms) {
  std::vector<double> full(kTerms, 0.0);
  for (std::size_t j = 0; j < terms.size(); ++j) full[static_cast<std::size_t>(terms[j])] = w[j];
  const double scale = full[0] > 0.0 ? 10.0 / full[0] : 1.0;
  std::printf("%s ", label);
  for (std::size_t j = 0; j < full.size(); ++j) {
    std::printf("%s%.4g", j == 0 ? "" : ",", full[j] * scale);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = morvane::AnswerInfoOptions(argc, argv, "morvane-fit", kUsage)) {
    return *answered;
  }
  if (argc < 2) {
    std::cerr << kUsage;
    return 2;
  }
  std::vector<int> terms;
  std::vector<double> current;
  int iterations = 300;
  double l2 = 0.0;
  for (int i = 2; i < argc; i += 2) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "morvane-fit: " << arg << " needs a value\n" << kUsage;
      return 2;
    }
    try {
      if (arg == "--terms") {
        for (double t : ParseList(argv[i + 1])) {
          if (t < 0 || t >= static_cast<double>(kTerms) || t != std::floor(t)) {
            std::cerr << "morvane-fit: --terms takes whole numbers from 0 to " << kTerms - 1
                      << '\n';
            return 2;
          }
          terms.push_back(static_cast<int>(t));
        }
      } else if (arg == "--current") {
        current = ParseList(argv[i + 1]);
      } else if (arg == "--iterations") {
        iterations = std::stoi(argv[i + 1]);
      } else if (arg == "--l2") {
        l2 = std::stod(argv[i + 1]);
      } else {
        std::cerr << "morvane-fit: unknown option " << arg << '\n' << kUsage;
        return 2;
      }
    } catch (const std::exception&) {
      std::cerr << "morvane-fit: " << arg << " takes a number, not " << argv[i + 1] << '\n';
      return 2;
    }
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "morvane-fit: cannot read " << argv[1] << '\n';
    return 1;
  }
  std::vector<Row> byParity[2];
  std::size_t denseCount[2] = {0, 0};
  long long lastDecision = -1;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    long long decision = 0;
    Row row;
    fields >> decision >> row.wins >> row.samples;
    double term = 0.0;
    while (fields >> term) row.terms.push_back(term);
    if (row.samples <= 0 || row.terms.size() < kTerms) continue;
    const int parity = static_cast<int>(decision % 2);
    if (decision != lastDecision) ++denseCount[parity];
    lastDecision = decision;
    row.decision = denseCount[parity] - 1;
    byParity[parity].push_back(std::move(row));
  }
  if (terms.empty()) {
    for (std::size_t t = 0; t < kTerms; ++t) terms.push_back(static_cast<int>(t));
  }
  auto features = [&terms](const std::vector<Row>& rows) {
    std::vector<std::vector<double>> x;
    for (const Row& row : rows) {
      std::vector<double> f;
      for (int t : terms) f.push_back(row.terms[static_cast<std::size_t>(t)]);
      x.push_back(f);
    }
    return x;
  };
  auto currentScore = [&current](const std::vector<Row>& rows) {
    std::vector<std::vector<double>> x;
    for (const Row& row : rows) {
      double score = 0.0;
      for (std::size_t t = 0; t < current.size() && t < row.terms.size(); ++t) {
        score += current[t] * row.terms[t];
      }
      x.push_back({score});
    }
    return x;
  };
  if (byParity[0].empty() || byParity[1].empty()) {
    std::cerr << "morvane-fit: " << argv[1]
              << " holds too few weighed positions (both even and odd decisions are needed)\n";
    return 1;
  }
  const auto& train = byParity[0];
  const auto& held = byParity[1];
  std::printf("rows: %zu fitted (%zu decisions), %zu held out (%zu decisions)\n", train.size(),
              denseCount[0], held.size(), denseCount[1]);
  std::vector<double> w(terms.size(), 0.0);
  const double trainDeviance = Fit(train, features(train), denseCount[0], w, true, iterations, l2);
  std::vector<double> fixed = w;
  const double heldDeviance = Fit(held, features(held), denseCount[1], fixed, false, 0, 0.0);
  std::vector<double> none(terms.size(), 0.0);
  const double noneDeviance = Fit(held, features(held), denseCount[1], none, false, 0, 0.0);
  std::printf("deviance per sample: fitted %.5f held out %.5f, intercepts alone %.5f\n",
              trainDeviance, heldDeviance, noneDeviance);
  if (!current.empty()) {
    std::vector<double> factor = {0.0};
    Fit(train, currentScore(train), denseCount[0], factor, true, iterations, 0.0);
    const double currentDeviance =
        Fit(held, currentScore(held), denseCount[1], factor, false, 0, 0.0);
    std::printf("current weights (times %.4g): held out %.5f\n", factor[0], currentDeviance);
  }
  PrintWeights("even", w, terms);
  std::vector<Row> all = train;
  for (Row row : held) {
    row.decision += denseCount[0];
    all.push_back(std::move(row));
  }
  std::vector<double> wAll(terms.size(), 0.0);
  Fit(all, features(all), denseCount[0] + denseCount[1], wAll, true, iterations, l2);
  PrintWeights("all", wAll, terms);
  return 0;
}
