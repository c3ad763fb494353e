#!/usr/bin/env perl
# bench-compare.pl NAME=FILE...: the ratios of benchmark runs side by side, one column per run (the
# architectures' out/bench.json and out/bench-win64.json), each bar size's ratios against their targets.
use strict;
use warnings;
use JSON::PP;

my (@names, %runs);
for my $argument (@ARGV) {
    my ($name, $file) = split /=/, $argument, 2;
    open my $in, '<', $file or die "bench-compare: $file: $!\n";
    local $/;
    $runs{$name} = decode_json(<$in>);
    push @names, $name;
}
die "usage: bench-compare.pl NAME=FILE...\n" unless @names;

my $first = $runs{$names[0]};
printf "%-18s %-26s", 'size', 'ratio';
printf " %10s", $_ for @names;
print "  target\n";
for my $size (@{$first->{sizes}}) {
    my $label = $size->{size};
    my %by_name = map {
        my $name = $_;
        ($name => (grep { $_->{size} eq $label } @{$runs{$name}{sizes}})[0])
    } @names;
    my $targets = $size->{ratioTargets} // {};
    for my $ratio (sort keys %{$size->{ratios}}) {
        printf "%-18s %-26s", $label, $ratio;
        my $all_met = 1;
        for my $name (@names) {
            my $value = $by_name{$name} ? $by_name{$name}{ratios}{$ratio} : undef;
            if (defined $value) {
                printf " %10.2f", $value;
                $all_met = 0 if defined $targets->{$ratio} && $value > $targets->{$ratio};
            } else {
                printf " %10s", '-';
                $all_met = 0;
            }
        }
        if (defined $targets->{$ratio}) {
            printf "  <= %.2f: %s", $targets->{$ratio}, $all_met ? 'met by all' : 'NOT met by all';
        }
        print "\n";
    }
}
