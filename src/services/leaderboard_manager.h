#pragma once
// The scene singleton that talks to the online leaderboard service over HTTP GET: it adds a
// player's score, deletes a player, downloads the whole board or one player's entry, and turns
// the last answer (lines of "name|score|...") into score lists, sorted either way and split into
// three score bands.
//
// Every request's path is the access code and the operation appended to the base address. The
// requests go to the https form of the address with the certificate verified (plain http only
// to a service on this machine). The access codes are secrets: every log line and error text
// shows them as "***".
//
// A failed request (no connection, a time-out, an HTTP error status, an unusable address, the
// game offline) is not an answer: dataScores becomes empty, lastRequestFailed turns true, the
// failure is logged, and the operation's completion step runs as for an answer.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/mono_singleton.h"
#include "engine/net/http.h"
#include "engine/routine/routine_handle.h"
#include "services/user_score.h"

class LeaderboardManager : public MonoSingleton<LeaderboardManager> {
 public:
  /// Largest upper score of the first band and of the second band.
  static constexpr int32_t ALIPIN_MAX = 100000;
  static constexpr int32_t MIDDLE_CLASS_MAX = 1000000;
  /// Largest board answer accepted, in bytes; a longer one is a failed request.
  static constexpr std::size_t kMaxAnswerBytes = 4 << 20;

  /// The service's base address ("leaderboard.address"); its path ends in "/lb/".
  std::string address;
  /// Whether the service account has secure access (a scene setting).
  bool IUpgradedAndGotSSL = false;
  /// The write access code (add, delete) and the read access code (downloads); secrets.
  std::string privateCode;
  std::string publicCode;
  /// A PEM file of the certificate authorities to verify the service against
  /// ("leaderboard.caFile"); empty: the system's store.
  std::string caFile;

  /// The body of the last completed request; empty at start and after a failed one.
  std::string dataScores;
  /// Runs after each completed download (whole board or one entry); kept.
  std::function<void()> OnFinishDownloadScores;
  /// Runs once after the next completed delete, then is cleared.
  std::function<void()> OnDeleteFinished;

  /// Whether the last completed request failed, and why (access codes masked).
  bool lastRequestFailed = false;
  std::string lastError;

  /// Warns that the service may require https on mobile builds when IUpgradedAndGotSSL is
  /// false; empties dataScores.
  void Initialize();
  /// Empties dataScores, stops a whole-board download still running (its answer is never
  /// applied) and starts a new one: publicCode + "/pipe". On completion dataScores holds the
  /// answer and OnFinishDownloadScores runs.
  void DownloadScores();
  void GetScores() { DownloadScores(); }
  /// privateCode + "/add-pipe/" + the escaped, cleaned name + "/" + the score in decimal. On
  /// completion dataScores holds the answer.
  void AddScore(const std::string& playerName, int totalScore);
  void AddScoreWithPipe(const std::string& playerName, int totalScore) {
    AddScore(playerName, totalScore);
  }
  /// privateCode + "/delete/" + the escaped name (not cleaned). A callback that is not empty
  /// becomes OnDeleteFinished. On completion dataScores holds the answer and OnDeleteFinished
  /// runs once and is cleared.
  void DeleteUser(const std::string& name, std::function<void()> callback = {});
  /// Empties dataScores, then publicCode + "/pipe-get/" + the escaped name (not cleaned). On
  /// completion dataScores holds the answer and OnFinishDownloadScores runs. This request is
  /// not the tracked whole-board download: it neither stops one nor is stopped by one.
  void GetSingleScore(const std::string& playerName);

  /// Whether a whole-board download is running.
  bool isDownloading() const { return _download.running(); }
  /// Requests sent whose completion step has not run yet (a stopped download is not counted).
  int requestsInFlight() const;

  /// The name without any "/" or "|".
  static std::string Clean(std::string_view name);
  /// None when dataScores is empty; otherwise its lines (split at line feeds, a carriage
  /// return before a line feed dropped), empty lines left out.
  std::optional<std::vector<std::string>> ToStringArray() const;
  /// None when there are no lines; otherwise one entry per line in order: the line split at
  /// "|" (empty fields kept), the first field the name, the second field the score (CheckInt;
  /// 0 when it is missing), further fields ignored.
  std::optional<std::vector<UserScore>> ToScoreArray() const;
  /// The score array sorted by score ascending / descending; empty when there is none.
  std::vector<UserScore> ToListLowToHigh() const;
  std::vector<UserScore> ToListHighToLow() const;
  /// From the high-to-low list: scores up to 100000; from 100001 to 1000000; above 1000000.
  std::vector<UserScore> AlipinScores() const;
  std::vector<UserScore> MiddleClassScores() const;
  std::vector<UserScore> MillionaireScores() const;
  /// Whether some entry's name equals `name` exactly (case-sensitive).
  bool IsNameAlreadyExist(const std::string& name) const;
  /// `s` as a decimal 32-bit integer (a sign and surrounding blanks allowed), 0 when it does
  /// not parse or does not fit.
  static int CheckInt(std::string_view s);

  void OnDestroy() override;
  std::string className() const override { return "LeaderboardManager"; }

 private:
  enum class Completion { Download, Add, Delete, Single };
  struct PendingAnswer;
  struct Started {
    engine::HttpRequest request;
    engine::RoutineHandle routine;
  };

  /// Sends base address + path and starts the routine that waits for the answer.
  Started Send(const std::string& path, Completion completion);
  engine::Routine AwaitAnswer(std::shared_ptr<PendingAnswer> answer, Completion completion);
  void Complete(Completion completion, const engine::HttpResponse& response);
  /// The operation's name in log lines.
  static const char* Name(Completion completion);
  /// The high-to-low entries above `above` and up to `upTo` (either end open when none).
  std::vector<UserScore> Band(std::optional<int32_t> above, std::optional<int32_t> upTo) const;
  /// The access codes, for masking.
  std::vector<std::string> Secrets() const { return {privateCode, publicCode}; }

  engine::HttpRequest _downloadRequest;
  engine::RoutineHandle _download;
  /// Every request's waiting routine; finished ones are dropped as new ones start.
  std::vector<engine::RoutineHandle> _requests;
};
