// The front end: the HTTP API, the tables as a plain page, and (with --web) the browser build's
// folder, on libmicrohttpd with its limits per connection and per address. It answers from the
// store only; verifying is left to the verifiers.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "worldtable/store.h"

struct FrontEndOptions {
  std::string host = "127.0.0.1";  // an IPv4 address
  uint16_t port = 0;               // 0: any free port
  std::string webFolder;           // empty: no page
  double submissionsBurst = 0, submissionsPerMinute = 0;
};

class FrontEnd {
 public:
  // Starts answering; throws when the address cannot be taken.
  FrontEnd(Store& root, const FrontEndOptions& options);
  ~FrontEnd();
  uint16_t port() const;

 private:
  struct Inside;
  std::unique_ptr<Inside> inside;
};

// Reads "HOST:PORT"; false when it is no IPv4 address with a port.
bool parseListen(const std::string& text, std::string* host, uint16_t* port);
