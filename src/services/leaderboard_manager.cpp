/*
 * Sends each board operation as a GET and keeps the reply as one text, dataScores, which the list
 * methods parse anew on each call. Send pairs the request with a routine that waits on a shared
 * PendingAnswer; once that is done, Complete stores the outcome and then runs the operation's
 * callback, which can therefore read the lists at once. All operations write the same dataScores,
 * so it reflects whichever finished last: the reply to an add or a delete replaces a downloaded
 * board.
 */
#include "services/leaderboard_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/routine/routines.h"
#include "services/leaderboard_address.h"

// Shared by the HTTP callback, which fills it, and the waiting routine, which reads it. Shared
// ownership lets either side go away first, as when a download is stopped.
struct LeaderboardManager::PendingAnswer {
  bool done = false;
  engine::HttpResponse response;
};

namespace {

// The result is a view into the argument's characters and is valid only as long as they are.
std::string_view Trimmed(std::string_view s) {
  // The cast matters for bytes above 127: isspace is undefined for a negative char.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

void LeaderboardManager::Initialize() {
  if (!IUpgradedAndGotSSL)
    engine::Log::Warning(
        "The leaderboard service may require https on mobile builds: IUpgradedAndGotSSL is off");
  dataScores.clear();
}

void LeaderboardManager::DownloadScores() {
  dataScores.clear();
  _downloadRequest.Stop();
  // The routine is stopped as well as the request, since it is the routine that would pass the old
  // answer to Complete.
  _download.Stop();
  Started started = Send(engine::Url::EscapeSegment(publicCode) + "/pipe", Completion::Download);
  _downloadRequest = started.request;
  _download = started.routine;
}

void LeaderboardManager::AddScore(const std::string& playerName, int totalScore) {
  // Cleaning comes before escaping: the name "A/b|c" with 1200 ends the path in
  // "/add-pipe/Abc/1200". A "|" left in the name would later be read as the start of the score
  // field.
  Send(engine::Url::EscapeSegment(privateCode) + "/add-pipe/" +
           engine::Url::EscapeSegment(Clean(playerName)) + "/" + std::to_string(totalScore),
       Completion::Add);
}

void LeaderboardManager::DeleteUser(const std::string& name, std::function<void()> callback) {
  // An empty callback leaves one registered earlier in place.
  if (callback) OnDeleteFinished = std::move(callback);
  Send(engine::Url::EscapeSegment(privateCode) + "/delete/" + engine::Url::EscapeSegment(name),
       Completion::Delete);
}

void LeaderboardManager::GetSingleScore(const std::string& playerName) {
  dataScores.clear();
  Send(engine::Url::EscapeSegment(publicCode) + "/pipe-get/" +
           engine::Url::EscapeSegment(playerName),
       Completion::Single);
}

LeaderboardManager::Started LeaderboardManager::Send(const std::string& path,
                                                     Completion completion) {
  auto answer = std::make_shared<PendingAnswer>();
  engine::Engine& eng = engine::Engine::Get();
  Started started;
  engine::Expected<std::string> base = LeaderboardAddress::RequestForm(address);
  if (base) {
    engine::HttpOptions options;
    options.maxBodyBytes = kMaxAnswerBytes;
    options.secrets = Secrets();
    options.caFile = caFile;
    started.request =
        eng.http().Get(*base + path, options, [answer](const engine::HttpResponse& response) {
          answer->response = response;
          // Set after the response is stored, since the routine goes on to read the response once
          // it sees this flag.
          answer->done = true;
        });
  } else {
    // Nothing is sent; the failure arrives in a later frame, as a refused connection would.
    answer->response.error = true;
    answer->response.errorText = base.message();
    eng.mainThread().Post([answer] { answer->done = true; });
  }
  started.routine = StartRoutine(AwaitAnswer(answer, completion));
  // Pruning on each send keeps the list from growing over a long session.
  std::erase_if(_requests, [](const engine::RoutineHandle& r) { return !r.running(); });
  _requests.push_back(started.routine);
  return started;
}

int LeaderboardManager::requestsInFlight() const {
  return static_cast<int>(
      std::count_if(_requests.begin(), _requests.end(),
                    [](const engine::RoutineHandle& r) { return r.running(); }));
}

// The pointer is taken by value so that the suspended routine owns the answer; a reference could
// dangle once Send has returned.
engine::Routine LeaderboardManager::AwaitAnswer(std::shared_ptr<PendingAnswer> answer,
                                                Completion completion) {
  // A named condition: GCC 12 destroys lambda temporaries inside a co_await expression twice.
  std::function<bool()> answered = [answer] { return answer->done; };
  co_await engine::WaitUntil(answered);
  Complete(completion, answer->response);
}

void LeaderboardManager::Complete(Completion completion, const engine::HttpResponse& response) {
  lastRequestFailed = response.error;
  // Masked before it is stored, so the log line below and any reader of lastError get the masked
  // text.
  lastError = engine::Url::Mask(response.errorText, Secrets());
  // An error page is not a board: the score lists must not read it as names.
  dataScores = response.error ? std::string() : response.body;
  if (response.error)
    engine::Log::Warning("Leaderboard {} failed: {}", Name(completion), lastError);
  switch (completion) {
    case Completion::Download:
      // Both handles are emptied before the callback runs. Emptying them afterwards would lose the
      // handles of a new download started from inside it.
      _download = {};
      _downloadRequest = {};
      if (OnFinishDownloadScores) OnFinishDownloadScores();
      break;
    case Completion::Single:
      if (OnFinishDownloadScores) OnFinishDownloadScores();
      break;
    case Completion::Delete:
      if (OnDeleteFinished) {
        std::function<void()> finished = std::move(OnDeleteFinished);
        // Emptied before the call, so a callback that registers another delete callback keeps that
        // new one. The explicit nullptr is needed because a moved-from function is not guaranteed
        // to be empty.
        OnDeleteFinished = nullptr;
        finished();
      }
      break;
    // An add has no callback; its outcome shows only in dataScores, lastRequestFailed and
    // lastError.
    case Completion::Add:
      break;
  }
}

const char* LeaderboardManager::Name(Completion completion) {
  switch (completion) {
    case Completion::Download:
      return "download";
    case Completion::Add:
      return "add";
    case Completion::Delete:
      return "delete";
    case Completion::Single:
      return "single-entry download";
  }
  return "request";
}

void LeaderboardManager::OnDestroy() {
  _downloadRequest.Stop();
  MonoSingleton<LeaderboardManager>::OnDestroy();
}

std::string LeaderboardManager::Clean(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name)
    if (c != '/' && c != '|') out += c;
  return out;
}

// "A|5", an empty line and "B|7" give the two lines "A|5" and "B|7".
std::optional<std::vector<std::string>> LeaderboardManager::ToStringArray() const {
  if (dataScores.empty()) return std::nullopt;
  std::vector<std::string> lines;
  std::string_view rest(dataScores);
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    // The last line may lack a line feed. Without this break, npos + 1 would wrap to 0, nothing
    // would be removed and the loop would never end.
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<std::vector<UserScore>> LeaderboardManager::ToScoreArray() const {
  std::optional<std::vector<std::string>> lines = ToStringArray();
  // Text made only of line breaks yields no lines and counts as no board, like empty text.
  if (!lines || lines->empty()) return std::nullopt;
  std::vector<UserScore> scores;
  scores.reserve(lines->size());
  for (const std::string& line : *lines) {
    const size_t bar = line.find('|');
    UserScore entry;
    // Without a bar, find returns npos and substr takes the whole line as the name.
    entry.name = line.substr(0, bar);
    if (bar != std::string::npos) {
      std::string_view second = std::string_view(line).substr(bar + 1);
      // For "Ann|250|12" the view starts as "250|12" and is cut at its first bar, so the score is
      // 250.
      entry.score = CheckInt(second.substr(0, second.find('|')));
    }
    scores.push_back(std::move(entry));
  }
  return scores;
}

std::vector<UserScore> LeaderboardManager::ToListLowToHigh() const {
  std::vector<UserScore> list = ToScoreArray().value_or(std::vector<UserScore>{});
  // Stable, so equal scores keep the order of the answer. The descending list does too, so it is
  // not simply this one reversed.
  std::stable_sort(list.begin(), list.end(),
                   [](const UserScore& a, const UserScore& b) { return a.score < b.score; });
  return list;
}

std::vector<UserScore> LeaderboardManager::ToListHighToLow() const {
  std::vector<UserScore> list = ToScoreArray().value_or(std::vector<UserScore>{});
  std::stable_sort(list.begin(), list.end(),
                   [](const UserScore& a, const UserScore& b) { return a.score > b.score; });
  return list;
}

std::vector<UserScore> LeaderboardManager::Band(std::optional<int32_t> above,
                                                std::optional<int32_t> upTo) const {
  std::vector<UserScore> band;
  // The list is a temporary that lives for the whole loop, so its entries can be moved out. The
  // lower bound is exclusive and the upper inclusive, so neighbouring bands never share an entry:
  // 100000 falls in the first, 100001 in the second.
  for (UserScore& entry : ToListHighToLow())
    if ((!above || entry.score > *above) && (!upTo || entry.score <= *upTo))
      band.push_back(std::move(entry));
  return band;
}

std::vector<UserScore> LeaderboardManager::AlipinScores() const {
  return Band(std::nullopt, ALIPIN_MAX);
}

std::vector<UserScore> LeaderboardManager::MiddleClassScores() const {
  return Band(ALIPIN_MAX, MIDDLE_CLASS_MAX);
}

std::vector<UserScore> LeaderboardManager::MillionaireScores() const {
  return Band(MIDDLE_CLASS_MAX, std::nullopt);
}

bool LeaderboardManager::IsNameAlreadyExist(const std::string& name) const {
  std::optional<std::vector<UserScore>> scores = ToScoreArray();
  // With no board loaded each name counts as new, so a download has to finish before this answer
  // means anything.
  if (!scores) return false;
  return std::any_of(scores->begin(), scores->end(),
                     [&](const UserScore& entry) { return entry.name == name; });
}

int LeaderboardManager::CheckInt(std::string_view s) {
  s = Trimmed(s);
  // A leading "+" is a sign, as a minus is; from_chars takes only the minus.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  int32_t value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up: "12a" stops at the letter and gives 0. "3000000000" is out of
  // range and gives 0, and so does "+-7", whose plus was left on.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return 0;
  return value;
}
