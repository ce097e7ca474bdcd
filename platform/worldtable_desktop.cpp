#include "platform/worldtable.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>

namespace {

const char gamesPath[] = "/api/games";
// A table that does not answer the connection in this time is taken for down; one that is
// busy re-playing may take a while longer to answer.
const long connectSeconds = 10;
const long answerSeconds = 60;
// How often a send in progress looks whether it is to stop.
const int stopCheckMs = 100;
// More of an answer than this is no answer of a world table's.
const size_t answerLimit = 64 * 1024;
// The answers of a table that read the game and will never take it: every 4xx but these two,
// which say "later".
const long firstRefusal = 400, lastRefusal = 499, requestTimeout = 408, tooManyRequests = 429;

std::string tableAddress;  // without a '/' at its end
std::unique_ptr<OutboxCourier> courier;

size_t appendAnswer(char* bytes, size_t size, size_t count, void* answer) {
  std::string* text = static_cast<std::string*>(answer);
  size_t length = size * count;
  if (text->size() + length > answerLimit) return 0;  // ends the transfer with an error
  text->append(bytes, length);
  return length;
}

// Runs the transfer, looking every stopCheckMs whether to give it up.
CURLcode transfer(CURL* easy, const std::atomic<bool>& stop) {
  CURLM* multi = curl_multi_init();
  curl_multi_add_handle(multi, easy);
  CURLcode result = CURLE_ABORTED_BY_CALLBACK;
  int running = 1;
  while (running && !stop) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running) curl_multi_poll(multi, nullptr, 0, stopCheckMs, nullptr);
  }
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  }
  curl_multi_remove_handle(multi, easy);
  curl_multi_cleanup(multi);
  return result;
}

bool isRefusal(long status) {
  return status >= firstRefusal && status <= lastRefusal && status != requestTimeout && status != tooManyRequests;
}

// POSTs the recording's bytes to the table's /api/games, on a handle of this call's own.
Delivery postRecording(const std::string& endpoint, const std::vector<uint8_t>& recording,
                       const std::atomic<bool>& stop) {
  CURL* easy = curl_easy_init();
  if (!easy) return {false, "libcurl cannot start a transfer"};
  std::string answer;
  // The whole body goes at once: no waiting for a "100 Continue" first.
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/octet-stream");
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_URL, endpoint.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_POSTFIELDS, recording.data());
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(recording.size()));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendAnswer);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, answerSeconds);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "feierabendjob");
  CURLcode result = transfer(easy, stop);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
  if (result != CURLE_OK) return {false, curl_easy_strerror(result)};
  if (status >= 200 && status <= 299) return {true, answer};
  return {false, "the table answered " + std::to_string(status) + ": " + answer, isRefusal(status)};
}

GameSender httpSender(const std::string& url) {
  std::string endpoint = url + gamesPath;
  return [endpoint](const std::vector<uint8_t>& recording, const std::atomic<bool>& stop) {
    return postRecording(endpoint, recording, stop);
  };
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The game's id in the table's answer {"id": "...", "state": ...}: its recording's SHA-256 in hex.
std::string gameId(const std::string& answer) {
  size_t key = answer.find("\"id\"");
  if (key == std::string::npos) return "";
  size_t colon = answer.find_first_not_of(" \t\r\n", key + 4);
  if (colon == std::string::npos || answer[colon] != ':') return "";
  size_t quote = answer.find_first_not_of(" \t\r\n", colon + 1);
  if (quote == std::string::npos || answer[quote] != '"') return "";
  size_t end = answer.find('"', quote + 1);
  if (end == std::string::npos || end == quote + 1) return "";
  std::string id = answer.substr(quote + 1, end - quote - 1);
  for (char c : id) {
    if (!isHexDigit(c)) return "";
  }
  return id;
}

// One line on the terminal for every game: where the table shows it, or why it still waits.
void reportDelivery(const std::string& path, const Delivery& delivery) {
  if (delivery.taken) {
    std::string id = gameId(delivery.answer);
    std::printf("Weltrangliste: %s\n", (id.empty() ? tableAddress : tableAddress + gamesPath + "/" + id).c_str());
    std::fflush(stdout);
  } else if (delivery.refusedForGood) {
    std::fprintf(stderr, "World table %s: %s refused (%s); it is kept in the outbox's refused folder.\n",
                 tableAddress.c_str(), path.c_str(), delivery.answer.c_str());
  } else {
    std::fprintf(stderr, "World table %s: %s not sent (%s); it waits in the outbox for the next start.\n",
                 tableAddress.c_str(), path.c_str(), delivery.answer.c_str());
  }
}

}  // namespace

GameSender (*worldTableSender)(const std::string& url) = httpSender;

void openWorldTable(const std::string& url, const std::string& outboxFolder) {
  closeWorldTable();
  tableAddress = url;
  while (!tableAddress.empty() && tableAddress.back() == '/') tableAddress.pop_back();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  courier = std::make_unique<OutboxCourier>(Outbox(outboxFolder), worldTableSender(tableAddress), reportDelivery);
}

void sendToWorldTable(const std::vector<uint8_t>& recording) {
  if (!courier) return;
  if (!courier->post(recording)) {
    std::fprintf(stderr, "World table %s: the game cannot be kept in the outbox, so it is not sent.\n",
                 tableAddress.c_str());
  }
}

void closeWorldTable() { courier.reset(); }
