/*
 * Fits player ratings to pair scores and turns them into a ladder in Elo. Ratings are fitted on a
 * natural logarithm scale and become Elo only when the rungs are filled. Each Newton step gathers
 * a gradient and an information matrix from the links, and the inverse of that matrix gives both
 * the step and, after the last pass, the width of the intervals. Index 0 is the anchor throughout,
 * so the system has one row fewer than there are players.
 */
#include "ai/elo_ladder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace karomatik {
namespace {

// A share of 10/11 has odds of 10, so a logit of ln 10, which this factor turns into 400.
constexpr double kEloPerLogit = 400 / std::numbers::ln10;
constexpr double kZ95 = 1.959964;
constexpr int kNewtonSteps = 100;

using Matrix = std::vector<std::vector<double>>;

// The inverse of a symmetric positive definite matrix (Gauss-Jordan; a ladder has few rungs).
Matrix inverse(Matrix a) {
  const std::size_t n = a.size();
  Matrix result(n, std::vector<double>(n, 0.0));
  for (std::size_t i = 0; i < n; ++i) result[i][i] = 1;
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < n; ++row) {
      if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
    }
    // Both matrices must take the same row swaps, or the result would no longer belong to the
    // input.
    std::swap(a[col], a[pivot]);
    std::swap(result[col], result[pivot]);
    const double scale = a[col][col];
    assert(scale != 0 && "every player linked to the anchor");
    for (std::size_t k = 0; k < n; ++k) {
      a[col][k] /= scale;
      result[col][k] /= scale;
    }
    for (std::size_t row = 0; row < n; ++row) {
      if (row == col || a[row][col] == 0) continue;
      const double factor = a[row][col];
      for (std::size_t k = 0; k < n; ++k) {
        a[row][k] -= factor * a[col][k];
        result[row][k] -= factor * result[col][k];
      }
    }
  }
  return result;
}

double expectedShare(double ratingDifference) {
  return 1 / (1 + std::exp(-ratingDifference));
}

}  // namespace

double eloOfShare(double share) {
  assert(share > 0 && share < 1);
  return kEloPerLogit * std::log(share / (1 - share));
}

std::vector<Rung> eloLadder(const std::vector<PairResult>& pairs, const std::string& anchor) {
  std::vector<std::string> players{anchor};
  const auto indexOf = [&](const std::string& name) {
    const auto at = std::find(players.begin(), players.end(), name);
    if (at != players.end()) return std::size_t(at - players.begin());
    players.push_back(name);
    return players.size() - 1;
  };
  struct Link {
    std::size_t first, second;
    double points, games;
  };
  std::vector<Link> links;
  links.reserve(pairs.size());
  for (const PairResult& pair : pairs) {
    // The extra drawn game adds half a point and one game: 10 out of 10 becomes 10.5 out of 11, a
    // share below 1 with a finite rating.
    links.push_back({indexOf(pair.first), indexOf(pair.second), pair.firstPoints + 0.5,
                     double(pair.games) + 1});
  }
  // The anchor's rating stays 0; the others' (index - 1 in the system) by Newton's method on
  // the log-likelihood, which is concave.
  const std::size_t n = players.size() - 1;
  std::vector<double> rating(players.size(), 0.0);
  Matrix information(n, std::vector<double>(n, 0.0));
  for (int step = 0; step <= kNewtonSteps && n > 0; ++step) {
    std::vector<double> gradient(n, 0.0);
    for (auto& row : information) std::fill(row.begin(), row.end(), 0.0);
    for (const Link& link : links) {
      const double p = expectedShare(rating[link.first] - rating[link.second]);
      const double residual = link.points - link.games * p;
      // How sharply the games pin down the difference: 11 games at p = 0.5 weigh 2.75, and
      // lopsided pairings weigh less.
      const double weight = link.games * p * (1 - p);
      const std::size_t ends[2] = {link.first, link.second};
      const double signs[2] = {1, -1};
      for (int a = 0; a < 2; ++a) {
        // The anchor's rating is fixed, so it has no row or column here.
        if (ends[a] == 0) continue;
        gradient[ends[a] - 1] += signs[a] * residual;
        for (int b = 0; b < 2; ++b) {
          if (ends[b] != 0) information[ends[a] - 1][ends[b] - 1] += signs[a] * signs[b] * weight;
        }
      }
    }
    // The matrix now matches the final ratings, which must not move again before the intervals are
    // read from it.
    if (step == kNewtonSteps) break;
    const Matrix covariance = inverse(information);
    double change = 0;
    for (std::size_t i = 0; i < n; ++i) {
      double delta = 0;
      for (std::size_t j = 0; j < n; ++j) delta += covariance[i][j] * gradient[j];
      rating[i + 1] += delta;
      change = std::max(change, std::abs(delta));
    }
    if (change < 1e-12) {
      step = kNewtonSteps - 1;  // converged: one more pass for the information at the optimum
    }
  }
  std::vector<Rung> ladder;
  const Matrix covariance = n > 0 ? inverse(information) : Matrix{};
  for (std::size_t i = 0; i < players.size(); ++i) {
    const double elo = kEloPerLogit * rating[i];
    const double half = i == 0 ? 0 : kZ95 * kEloPerLogit * std::sqrt(covariance[i - 1][i - 1]);
    ladder.push_back({players[i], elo, elo - half, elo + half});
  }
  // Equal ratings keep the order in which the players first appeared, the anchor ahead.
  std::stable_sort(ladder.begin(), ladder.end(),
                   [](const Rung& a, const Rung& b) { return a.elo > b.elo; });
  return ladder;
}

}  // namespace karomatik
