# A minimal Debian 12 root (debootstrap --variant=minbase bookworm) for the checks that stand in
# for a new machine: scripts/check-fresh-debian and scripts/check-deb-in-chroot source this.
#
# Every command meant for the root runs in a mount and PID namespace of its own: what is mounted
# for it (proc, dev, sys) exists only there and goes when it ends, and its first process is
# the one the check started. Stopping that process by its PID ends everything it started in
# the root, daemons included; nothing else on the machine is touched.
#
# The sourcing script sets debian_root_name (the prefix of its messages) and calls
# debian_root_cleanup from its EXIT trap.

debian_root_mirror="${DEBIAN_ROOT_MIRROR:-http://deb.debian.org/debian}"
debian_root=""      # the root's folder
debian_root_keep=0  # 1 when the caller named the folder: it stays and is reused next time
debian_root_pids=() # processes the check started that may still run
debian_root_wrap=() # a command the root's commands run under, such as taskset
# Written once debootstrap has finished, so that a half-made root is never taken for one.
debian_root_marker=.debian-root-made
debian_root_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
# The script's own output: a trap may run while a step's output goes to the step's log.
exec {debian_root_out}>&1 {debian_root_err}>&2

debian_root_fail() {
  echo "$debian_root_name: $*" >&2
  exit 1
}

debian_root_need_host() {
  [ "$(id -u)" -eq 0 ] || debian_root_fail "run it as root"
  local tool
  for tool in debootstrap unshare chroot mount "$@"; do
    command -v "$tool" >/dev/null || debian_root_fail "$tool is missing"
  done
}

# debian_root_started CMD...: runs CMD in the background with the standard input closed, notes
# its PID for the cleanup and waits for it; returns its status. A Ctrl-C reaches the script's
# trap, which stops CMD by that PID.
debian_root_started() {
  "$@" </dev/null {debian_root_out}>&- {debian_root_err}>&- &
  local pid=$!
  debian_root_pids+=("$pid")
  local status=0
  wait "$pid" || status=$?
  local left=() p
  for p in "${debian_root_pids[@]}"; do
    [ "$p" = "$pid" ] || left+=("$p")
  done
  debian_root_pids=("${left[@]}")
  return "$status"
}

# debian_root_make DIR LOG: the root in DIR, made there when DIR is new or empty and reused
# when an earlier run made it; without DIR in a new temporary folder that the cleanup removes.
# debootstrap's output goes to LOG.
debian_root_make() {
  local dir="$1" log="$2"
  if [ -n "$dir" ]; then
    mkdir -p "$dir"
    debian_root="$(cd "$dir" && pwd)"
    debian_root_keep=1
  else
    debian_root="$(mktemp -d "${TMPDIR:-/var/tmp}/debian-root.XXXXXX")"
  fi
  chmod 755 "$debian_root" # mktemp's 0700 would keep the root's other users out
  if [ -e "$debian_root/$debian_root_marker" ]; then
    echo "$debian_root_name: reusing the root in $debian_root"
    return 0
  fi
  [ -z "$(ls -A "$debian_root")" ] ||
    debian_root_fail "$debian_root is neither empty nor a root made by this script"
  echo "$debian_root_name: debootstrap --variant=minbase bookworm into $debian_root"
  # debootstrap mounts proc and sys in the root while it works: in a namespace of its own,
  # they cannot outlive it.
  debian_root_started unshare --mount --propagation private -- \
    debootstrap --variant=minbase bookworm "$debian_root" "$debian_root_mirror" >"$log" 2>&1 ||
    {
      tail -n 20 "$log" >&2
      debian_root_fail "debootstrap failed (log: $log)"
    }
  # An installed Debian has these; debootstrap leaves them out.
  [ -e "$debian_root/etc/hosts" ] ||
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' \
      >"$debian_root/etc/hosts"
  : >"$debian_root/$debian_root_marker"
}

# Runs as the first process of the root's PID namespace, in its mount namespace: mounts what a
# running system has, then the command in the root with HOME and PATH alone (no locale, no
# display) and every signal at its default (a background job of a script starts with SIGINT
# ignored). It stays the parent that reaps what the command leaves behind, as init does.
# shellcheck disable=SC2016
debian_root_enter='
set -e
root="$1"
path="$2"
shift 2
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
chroot "$root" /usr/bin/env -i --default-signal HOME=/root PATH="$path" "$@" &
status=0
wait "$!" || status=$?
exit "$status"
'

# debian_root_run CMD...: CMD in the root as root, as debian_root_enter describes, with its
# standard input closed; returns its status.
debian_root_run() {
  debian_root_started "${debian_root_wrap[@]}" \
    unshare --mount --pid --fork --kill-child --propagation private -- \
    bash -c "$debian_root_enter" debian-root "$debian_root" "$debian_root_path" "$@"
}

# From the EXIT trap: stops what the check started (TERM, then KILL after ten seconds) and
# removes a temporary root. Killing a namespace's first process ends all of it, and with it its
# mounts; a mount still under the root would mean otherwise, so the root then stays.
debian_root_cleanup() {
  local pid waited=0
  for pid in "${debian_root_pids[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  for pid in "${debian_root_pids[@]}"; do
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 100 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  debian_root_pids=()
  [ -n "$debian_root" ] || return 0
  if grep -qF " $debian_root/" /proc/self/mountinfo; then
    echo "$debian_root_name: something is still mounted in $debian_root; it stays" >&"$debian_root_err"
    return 0
  fi
  if [ "$debian_root_keep" -eq 0 ]; then
    rm -rf --one-file-system "$debian_root" || true
  fi
}
