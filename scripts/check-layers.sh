#!/usr/bin/env bash
# Fails on an include that points up the layers, naming the file and the include:
#   engine/, platform/           include no game folder;
#   common/, profile/, services/ include none of menus/, match2d/, match3d/, scenes/, app/;
#   menus/, match2d/, match3d/   include none of each other, nor scenes/ or app/;
#   scenes/                      includes nothing of app/.
set -euo pipefail
cd "$(dirname "$0")/.."

forbidden() {  # the folders the given folder may not include
  case "$1" in
    engine | platform) echo "common profile services menus match2d match3d scenes app" ;;
    common | profile | services) echo "menus match2d match3d scenes app" ;;
    menus) echo "match2d match3d scenes app" ;;
    match2d) echo "menus match3d scenes app" ;;
    match3d) echo "menus match2d scenes app" ;;
    scenes) echo "app" ;;
  esac
}

status=0
for folder in engine platform common profile services menus match2d match3d scenes; do
  [ -d "$folder" ] || continue
  for above in $(forbidden "$folder"); do
    while IFS= read -r hit; do
      echo "check-layers: ${hit%%:*}: ${hit#*:}: ${folder}/ may not include ${above}/" >&2
      status=1
    done < <(grep -rEoH --include='*.cpp' --include='*.h' "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"${above}/[^\"]+\"" "$folder" || true)
  done
done
[ "$status" -eq 0 ] && echo "check-layers: every include points down"
exit "$status"
