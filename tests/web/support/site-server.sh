# Sourced by the tests that load the page in a headless Chromium.
# need_puppeteer BUILD: fetches puppeteer-core from npm into BUILD/web-node the first time and
# sets `modules` to its node_modules folder.
# serve_site FOLDER LOG: serves FOLDER on 127.0.0.1 (a free port the server picks itself), sets
# `server` to its process id and `port` to its port; non-zero, with a line, when it never answers.
puppeteer_version=24.43.1

need_puppeteer() {
  modules=$1/web-node/node_modules
  if [ "$(node -p "try { require('$modules/puppeteer-core/package.json').version } catch (e) { '' }")" != "$puppeteer_version" ]; then
    npm install --no-audit --no-fund --prefix "$1/web-node" "puppeteer-core@$puppeteer_version" >/dev/null
  fi
}

serve_site() {
  local folder=$1 log=$2
  python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$folder" >"$log" 2>&1 &
  server=$!
  port=
  for _ in $(seq 100); do
    port=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$log")
    [ -n "$port" ] && return 0
    sleep 0.1
  done
  echo "the web server did not start"
  cat "$log"
  return 1
}
