#!/usr/bin/perl
# Searches the chapter pages of a Qur'an web site written by Vellora's HTML
# export. Run by a web server's CGI from its cgi-bin folder; the index page's
# form posts "search", "dir" (the pages' folder below the web root),
# "strType" (the chapter pages' name stem) and "nfiles" (one more than the
# number of chapter pages).
use strict;
use warnings;

# The lines it quotes are the pages' own bytes, in the pages' character set.
print "Content-Type: text/html; charset=iso-8859-1\n\n";

# The form's fields: from the query string, else from the request body.
my $data = $ENV{QUERY_STRING} // '';
if ($data eq '' && ($ENV{CONTENT_LENGTH} // 0) > 0) {
    read(STDIN, $data, $ENV{CONTENT_LENGTH});
}
my %field;
for my $pair (split /&/, $data) {
    my ($name, $value) = split /=/, $pair, 2;
    next unless defined $name;
    $value //= '';
    $value =~ tr/+/ /;
    $value =~ s/%([0-9A-Fa-f]{2})/chr(hex($1))/ge;
    $value =~ s/<[^>]*>//g;   # markup removed
    $value =~ s/[<>]//g;
    $field{$name} = $value;
}

my $search = $field{search} // '';
my $shown = $search;
$shown =~ s/"/&quot;/g;
print "<font face=Verdana, Ariel, Helvetica size=2>\n";
print "<h4><center>Searching for: \"$shown\"</center></h4><br>\n";
$search =~ tr/A-Z/a-z/;

my $dir = $field{dir} // '';
my $stem = $field{strType} // '';
my $files = $field{nfiles} // 0;

# Only folder names below the web root, and a plain name stem: a field can
# never lead the script to another file.
my @parts = split m{/}, $dir, -1;
my $dirOk = $dir ne '' && !grep { $_ eq '' || $_ eq '.' || $_ eq '..' || /[\\:]/ } @parts;
if (!$dirOk || $stem !~ /\A[A-Za-z0-9_-]+\z/ || $files !~ /\A[0-9]{1,4}\z/) {
    print "Can not search: the form's folder or page names are not valid.<br>\n";
    print "</body></html>\n";
    exit 0;
}

my $prefix = "../$dir/$stem";
my $start = '<!-------SEARCH_ENGINE_START // -------->';
my $end = '<!-------SEARCH_ENGINE_END // -------->';
for my $s (1 .. $files - 1) {
    my $page = "$prefix$s.html";
    my $in;
    unless (open($in, '<', $page)) {
        print "Can not open File: $page<br>\n";
        next;
    }
    my $inside = 0;
    my $hits = 0;
    while (my $line = <$in>) {
        chop $line;
        $line =~ s/\r\z//;
        $line =~ s/\A\s+//;
        if (!$inside) {
            $inside = 1 if index($line, $start) >= 0;
            next;
        }
        last if index($line, $end) >= 0;
        my $lower = $line;
        $lower =~ tr/A-Z/a-z/;
        next unless $search ne '' && $lower =~ /(?<![a-z0-9_])\Q$search\E/;
        $hits++;
        print "<hr><a href=$prefix$s.html>Chapter: $s</a><br>\n" if $hits == 1;
        print "$hits. case: - $line<br>\n";
    }
    close $in;
}
print "</body></html>\n";
